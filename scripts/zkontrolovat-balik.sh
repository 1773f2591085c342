#!/usr/bin/env bash
# Checks what a user installs: builds the Debian package with CPack in build/, validates the menu entry
# and the AppStream metainfo as the package installs them, checks the package's file list, fields and
# changelog, runs the packaged program, and has lintian look at the package (errors fail, warnings are
# shown). Needs a built build/ (scripts/test.sh builds it first).
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_packages dpkg-dev file desktop-file-utils appstream lintian

id=cz.kalvora.Kalvora
cd "$KALVORA_BUILD"
rm -f kalvora_*.deb
if ! cpack -G DEB > cpack.log 2>&1; then
    cat cpack.log >&2
    exit 1
fi
deb=$(echo kalvora_*.deb)
strom=$(mktemp -d)
trap 'rm -rf "$strom"' EXIT
dpkg-deb -x "$deb" "$strom"

selhani=0
chyba() {
    echo "Package check: $*" >&2
    selhani=1
}

obsah=$(dpkg-deb -c "$deb" | awk '{print $6}')
for soubor in usr/bin/kalvora "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" \
    usr/share/man/man1/kalvora.1.gz usr/share/man/cs/man1/kalvora.1.gz \
    usr/share/doc/kalvora/copyright usr/share/doc/kalvora/changelog.Debian.gz; do
    grep -qxF "./$soubor" <<< "$obsah" || chyba "missing $soubor"
done
for velikost in 16 32 48 64 128 256; do
    ikona=usr/share/icons/hicolor/${velikost}x$velikost/apps/$id.png
    grep -qxF "./$ikona" <<< "$obsah" || chyba "missing $ikona"
done

desktop-file-validate "$strom/usr/share/applications/$id.desktop" || chyba "desktop-file-validate failed"
# A file manager offers the program for MP3 files and hands it the file.
grep -qx 'MimeType=audio/mpeg;audio/x-mpegurl;' "$strom/usr/share/applications/$id.desktop" || chyba "the menu entry declares no audio/mpeg and audio/x-mpegurl"
grep -qx 'Exec=kalvora %f' "$strom/usr/share/applications/$id.desktop" || chyba "the menu entry's Exec takes no file"
appstreamcli validate --no-net "$strom/usr/share/metainfo/$id.metainfo.xml" || chyba "appstreamcli validate failed"
# The whole tree: the metainfo finds its desktop entry and its icon.
appstreamcli validate-tree --no-net "$strom" > /dev/null || chyba "appstreamcli validate-tree failed"

# The libraries come from dpkg-shlibdeps, the rest (libpulse too, which the program opens itself) from
# the list in cmake/Balik.cmake.
zavislosti=$(dpkg-deb -f "$deb" Depends)
for balik in libmpg123-0 libqt6widgets6 libpulse0 qt6-qpa-plugins qt6-translations-l10n xdg-utils; do
    grep -qE "(^|, )$balik( |,|$)" <<< "$zavislosti" || chyba "Depends lacks $balik: $zavislosti"
done
[ "$(dpkg-deb -f "$deb" Section)" = sound ] || chyba "Section is not sound"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || chyba "no Maintainer"

# The changelog and the metainfo name the version being packaged.
verze=$(dpkg-deb -f "$deb" Version)
zmeny=$(zcat "$strom/usr/share/doc/kalvora/changelog.Debian.gz" | dpkg-parsechangelog -l- -S Version)
[ "$zmeny" = "$verze" ] || chyba "the changelog's newest entry is $zmeny, the package is $verze"
vydani=$(grep -o -m1 '<release version="[^"]*"' "$strom/usr/share/metainfo/$id.metainfo.xml" | cut -d'"' -f2)
[ "$vydani" = "${verze%-*}" ] || chyba "the metainfo's newest release is $vydani, the package is ${verze%-*}"

# The stripped program of the package runs and knows its version (major.minor, as the About box shows).
ohlas=$("$strom/usr/bin/kalvora" --version) || chyba "kalvora --version failed"
hlavni=${verze%%.*}
vedlejsi=${verze#*.}
[ "$ohlas" = "Kalvora $hlavni.${vedlejsi%%.*}" ] || chyba "kalvora --version said: $ohlas"

# The source of the other formats is a module the program loads from the package's folder of its own
# when such a song opens; the program itself does not link FFmpeg, which costs every start its hundred
# libraries.
grep -qE '^\./usr/lib/([^/]+/)?kalvora/kalvora-ffmpeg\.so$' <<< "$obsah" || chyba "missing the module kalvora-ffmpeg.so"
if readelf -d "$KALVORA_BUILD/kalvora" | grep -E 'NEEDED.*lib(avcodec|avformat|swresample|avutil)'; then
    chyba "the program links FFmpeg"
fi

# The program holds nothing of the tests: the test-clock output, the node that starves the output and the
# fuzzers' driver live in a library that only tests link. Checked on the build's program, which the
# package strips.
if nm -C "$KALVORA_BUILD/kalvora" | grep -E 'TTestovaci|TZdrzeni|ProveritCasovanyText'; then
    chyba "the program holds test code"
fi

lintian --fail-on error "$deb" > lintian.log 2>&1 || chyba "lintian found errors"
grep -v '^running with root privileges' lintian.log || true

[ "$selhani" -eq 0 ] || exit 1
echo "Package $deb: file list, menu entry, metainfo, fields and lintian checked."
