#!/usr/bin/env bash
# Playback benchmark: our playback device alone and the real program's maximized player (under Xvfb with
# openbox) against `mpg123 -o pulse` and `paplay` of the decoded WAV, on a 5-minute VBR song without a
# Xing header and with a 3 MB cover, in alternating order, each player's CPU (its own, the sound server's
# and the X server's) measured for 30 s from 1.5 s after its first sound, its window and its last key; peak memory beside a bare Qt program with a maximized
# window (and, for information, with two windows and text), the time from the start (F5 for the
# program) to the first sound, and what timed lyrics add (program, sound server and X server counted).
# Audacious plays the same song in its window, from a fresh home folder on every start (installed when
# missing), and a bare Qt window with a menu and a tree is the floor for the time from the start to the
# program's main window. Windows are seen as the X server maps them and keys go in as a keyboard's (XTEST).
# Makes the song, starts a private PulseAudio server with a null sink and an X server, and stops them
# again, also on failure.
#
# Usage: bench/media.sh [--runs N] [--seconds S] [--cores N] [--before COMMIT]
#   --cores N        runs the servers and the players on the first N processors only (a laptop's size)
#   --before COMMIT  also measures the code of that commit, built from `git archive` in a scratch folder
#                    outside the work tree, e.g. bench/media.sh --before d9936d4
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

behu=5
sekund=30
pred=""
jader=""
while [ $# -gt 0 ]; do
    case $1 in
        --runs) behu=$2; shift 2 ;;
        --seconds) sekund=$2; shift 2 ;;
        --before) pred=$2; shift 2 ;;
        --cores) jader=$2; shift 2 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done

# Audacious is the graphical player measured beside the program; only this benchmark needs it.
install_packages $BUILD_PACKAGES $BENCH_PACKAGES audacious
configure_and_build --target kalvora kalvora_bench_media bench_qt_okno bench_texty

run_dir=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
cleanup() {
    [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    stop_private_pulse
    rm -rf "$run_dir"
}
trap cleanup EXIT

# The code of another commit, built the same way in a folder of its own (KALVORA_BENCH_BEFORE_BUILD keeps
# that build for the next run).
if [ -n "$pred" ]; then
    pred_build=${KALVORA_BENCH_BEFORE_BUILD:-$run_dir/pred-build}
    if [ ! -f "$pred_build/CMakeCache.txt" ]; then
        mkdir -p "$pred_build/zdroj"
        git -C "$KALVORA_ROOT" archive "$pred" | tar -x -C "$pred_build/zdroj"
        cmake -S "$pred_build/zdroj" -B "$pred_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
    fi
    # The program's target is kalvora today and was Kalvora in older builds.
    cil=kalvora
    ninja -C "$pred_build" -t query kalvora > /dev/null 2>&1 || cil=Kalvora
    cmake --build "$pred_build" --target "$cil" kalvora_bench_media
fi

# Five minutes of a changing stereo sound, VBR like most songs, without a Xing header, so that only a
# full scan finds its length.
sox -n -r 44100 -c 2 -b 16 "$run_dir/pisen.wav" synth 300 sine 110-880 sine 165-1320 pinknoise \
    remix 1,3 2,3 tremolo 2 40 vol 0.5
lame --quiet -V 2 -t "$run_dir/pisen.wav" "$run_dir/zvuk.mp3"
rm "$run_dir/pisen.wav"
# An ID3v2.3 tag in front of it with a 3 MB cover picture (an APIC frame), as songs from shops have.
bajty() { printf "\\$(printf %03o $(($1 >> 24 & 255)))\\$(printf %03o $(($1 >> 16 & 255)))\\$(printf %03o $(($1 >> 8 & 255)))\\$(printf %03o $(($1 & 255)))"; }
synchsafe() { printf "\\$(printf %03o $(($1 >> 21 & 127)))\\$(printf %03o $(($1 >> 14 & 127)))\\$(printf %03o $(($1 >> 7 & 127)))\\$(printf %03o $(($1 & 127)))"; }
obrazek=3000000
ramec=$((obrazek + 14))
mkdir -p "$run_dir/mp3" "$run_dir/texty"
{
    printf 'ID3\003\000\000'; synchsafe $((ramec + 10))
    printf 'APIC'; bajty $ramec; printf '\000\000'
    printf '\000image/jpeg\000\003\000'
    head -c $obrazek /dev/urandom
    cat "$run_dir/zvuk.mp3"
} > "$run_dir/mp3/Píseň.mp3"
rm "$run_dir/zvuk.mp3"
printf 'Píseň\r\n\r\nLetí, letí kometa\r\nnad střechami měst\r\n' > "$run_dir/texty/Píseň.txt"

start_private_pulse "$run_dir"
mpg123 -q -w "$run_dir/pisen.wav" "$run_dir/mp3/Píseň.mp3"

# The programs, each in a folder of its own beside its settings file.
pripravit_program() {
    mkdir -p "$run_dir/$1"
    # The executable is kalvora today and was Kalvora in older builds.
    local program="$2/kalvora"
    [ -x "$program" ] || program="$2/Kalvora"
    cp "$program" "$run_dir/$1/Kalvora"
    # $3: the lyrics folder, $4: more of the settings file.
    printf '[Nastaveni]\r\nZdrojMP3=%s/mp3/\r\nZdrojTXT=%s/\r\nPoPrehraniZavritFRM=0\r\n%s' \
        "$run_dir" "${3:-$run_dir/texty}" "${4:-}" > "$run_dir/$1/Kalvora.ini"
}
pripravit_program po "$KALVORA_BUILD"
argumenty=(--device "now=$KALVORA_BUILD/bench/kalvora_bench_media" --program "now=$run_dir/po")

# The same song with 80 lines of lyrics at 36 points, without and with time tags (a line every 3 s over
# 4 minutes, a word tag on each of its four words): what the timed lyrics add.
for druh in untimed timed; do
    pripravit_program "$druh" "$KALVORA_BUILD" "$run_dir/$druh/texty" $'[Pismo]\r\nVelikost=36\r\n'
    mkdir -p "$run_dir/$druh/texty"
    write_bench_lyrics "$druh" "$run_dir/$druh/texty/Píseň.txt"
    argumenty+=(--program "$druh=$run_dir/$druh")
done
# The timed lyrics in full screen, at the song's own key and two semitones lower (kept for the song as
# the player keeps it): what the key's stretcher costs, and whether it keeps up.
for druh in fullscreen shifted; do
    pripravit_program "$druh" "$KALVORA_BUILD" "$run_dir/timed/texty" $'[Pismo]\r\nVelikost=36\r\n'
    printf 'F11' > "$run_dir/$druh/klavesy"
    argumenty+=(--program "$druh=$run_dir/$druh")
done
printf '{"ladeni":[{"skladba":"Píseň","pultony":-2,"tempo":100}]}' > "$run_dir/shifted/Kalvora-ladeni.json"
# Whether the stretcher keeps up: the shifted song is listened to for gaps while it is measured.
touch "$run_dir/shifted/poslouchat"
if [ -n "$pred" ]; then
    pripravit_program pred "$pred_build"
    argumenty+=(--device "$pred=$pred_build/bench/kalvora_bench_media" --program "$pred=$run_dir/pred")
fi

# Key to first sound after a pause (P pressed again a second after it paused), and for a cued setlist
# song (Space once the setlist's short first song has ended and the song is cued). $1: the name's
# beginning, $2: the build.
pripravit_okamzite() {
    pripravit_program "$1pause" "$2"
    printf 'P' > "$run_dir/$1pause/klavesa"
    pripravit_program "$1cued" "$2"
    local mp3="$run_dir/$1cued/mp3"
    mkdir -p "$mp3"
    ln "$run_dir/mp3/Píseň.mp3" "$mp3/Píseň.mp3"
    sox -n -r 44100 -c 2 -b 16 "$run_dir/$1cued/uvod.wav" synth 1.5 sine 440 vol 0.5
    lame --quiet -b 128 "$run_dir/$1cued/uvod.wav" "$mp3/Úvod.mp3"
    sed -i "s|^ZdrojMP3=.*|ZdrojMP3=$mp3/\r|" "$run_dir/$1cued/Kalvora.ini"
    printf '#EXTM3U\r\nÚvod.mp3\r\nPíseň.mp3\r\n' > "$mp3/Večer.m3u8"
    printf '%s' "$mp3/Večer.m3u8" > "$run_dir/$1cued/argumenty"
    printf 'mezernik' > "$run_dir/$1cued/klavesa"
    argumenty+=(--program "$1pause=$run_dir/$1pause" --program "$1cued=$run_dir/$1cued")
}
pripravit_okamzite "" "$KALVORA_BUILD"
if [ -n "$pred" ]; then pripravit_okamzite "$pred-" "$pred_build"; fi

exec 3> "$run_dir/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp > "$run_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$run_dir/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$run_dir/display")
openbox > "$run_dir/openbox.log" 2>&1 &
openbox_pid=$!
sleep 1

# Every process of the benchmark on the first processors only.
beh=()
if [ -n "$jader" ]; then
    procesory="0-$((jader - 1))"
    taskset -acp "$procesory" "$pulse_pid" > /dev/null
    taskset -acp "$procesory" "$xvfb_pid" > /dev/null
    taskset -acp "$procesory" "$openbox_pid" > /dev/null
    beh=(taskset -c "$procesory")
fi

echo "Song: $(du -k "$run_dir/mp3/Píseň.mp3" | cut -f1) KB, $(mpg123 -t "$run_dir/mp3/Píseň.mp3" 2>&1 | grep -o '\[[0-9:.]*\]' | tail -1); uptime: $(uptime)"
"${beh[@]}" "$KALVORA_BUILD/bench/kalvora_bench_media" --song "$run_dir/mp3/Píseň.mp3" --wav "$run_dir/pisen.wav" \
    --server-pid "$pulse_pid" --runs "$behu" --seconds "$sekund" "${argumenty[@]}" \
    --bare "$KALVORA_BUILD/bench/bench_qt_okno" --bare-two-windows "$KALVORA_BUILD/bench/bench_qt_okno" \
    --bare-menu-tree "$KALVORA_BUILD/bench/bench_qt_okno" --audacious "$run_dir/audacious" \
    --x-pid "$xvfb_pid" ${pred:+--before "$pred"}
echo "uptime: $(uptime)"
# The same timed lyrics painted offscreen, without an X server, for comparison with the real window's figures.
echo "offscreen, for comparison (bench/bench_texty):"
QT_QPA_PLATFORM=offscreen "${beh[@]}" "$KALVORA_BUILD/bench/bench_texty"
