#!/usr/bin/env bash
# The real windows of the program under Xvfb with openbox, watched from the X server, beside the offscreen
# figures of bench_seznam: the start to the main window and to the full list with no songs and with
# 100,000 (against a bare Qt window with a menu and a tree), a filter key over 100,000 songs until the
# list's pixels change; and the lyrics' sync: a song with a click at each timed line, the time between
# the click heard (parec of the sink's monitor) and the line's change on screen, quiet and beside two
# busy loops per processor. Makes the folders and the song, starts a private PulseAudio server with a null
# sink and an X server, and stops them again, also on failure.
#
# With --reference BINARY, another build of the program (e.g. of the main branch) takes its turn beside
# this one in the list's runs, with the same songs.
#
# Usage: bench/okno.sh [--runs N] [--lines N] [--no-offscreen] [--reference BINARY]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

behu=5
radku=20
offscreen=1
srovnani=""
while [ $# -gt 0 ]; do
    case $1 in
        --runs) behu=$2; shift 2 ;;
        --lines) radku=$2; shift 2 ;;
        --no-offscreen) offscreen=""; shift ;;
        --reference) srovnani=$(realpath "$2"); shift 2 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done

install_packages $BUILD_PACKAGES $BENCH_PACKAGES
configure_and_build --target kalvora kalvora_bench_okno bench_qt_okno bench_seznam

run_dir=$(mktemp -d)
pids=()
trap 'stop_started_and_remove "$run_dir"' EXIT

# The program in a folder of its own beside its settings file: $1 the folder, $2 the songs' folder, $3 the
# lyrics' folder. Even loudness is off: it would measure the 100,000 songs in the background.
pripravit_program() {
    mkdir -p "$run_dir/$1"
    cp "${4:-$KALVORA_BUILD/kalvora}" "$run_dir/$1/Kalvora"
    printf '[Nastaveni]\r\nZdrojMP3=%s/\r\nZdrojTXT=%s/\r\nPoPrehraniZavritFRM=0\r\nVyrovnatHlasitost=0\r\n' \
        "$2" "$3" > "$run_dir/$1/Kalvora.ini"
}
mkdir -p "$run_dir/zadne" "$run_dir/pisne" "$run_dir/texty"
# The names bench_seznam uses; the list reads names only, so empty files do.
seq 0 99999 | sed 's/.*/Interpret & - Skladba číslo &.mp3/' | (cd "$run_dir/pisne" && xargs -d '\n' touch)
pripravit_program prazdna "$run_dir/zadne" "$run_dir/texty"
pripravit_program seznam "$run_dir/pisne" "$run_dir/texty"
reference=()
if [ -n "$srovnani" ]; then
    pripravit_program srovnani "$run_dir/pisne" "$run_dir/texty" "$srovnani"
    reference=(--reference "$run_dir/srovnani")
fi

# A click (50 ms of 1 kHz) at 3 s and then every second, and a timed line at each click.
kliku=$((radku + 2))
mkdir -p "$run_dir/klik/mp3" "$run_dir/klik/texty"
sox -n -r 44100 -c 2 -b 16 "$run_dir/klik.wav" synth 0.05 sine 1000 vol 0.5 pad 0 0.95 repeat $((kliku - 1)) pad 3 2
lame --quiet -b 192 "$run_dir/klik.wav" "$run_dir/klik/mp3/Kliknutí.mp3"
{
    printf 'Kliknutí\r\n========\r\n\r\n'
    for i in $(seq 0 $((kliku - 1))); do
        printf '[%d:%02d.00]Řádek číslo %d, žluťoučký kůň\r\n' $(((3 + i) / 60)) $(((3 + i) % 60)) "$((i + 1))"
    done
} > "$run_dir/klik/texty/Kliknutí.txt"
pripravit_program synchronizace "$run_dir/klik/mp3" "$run_dir/klik/texty"

start_private_pulse "$run_dir"
start_private_x "$run_dir" 1920x1080
# Until the window manager is up, a window would be mapped unmanaged.
sleep 1

echo "uptime: $(uptime)"
"$KALVORA_BUILD/bench/kalvora_bench_okno" seznam --empty "$run_dir/prazdna" --songs "$run_dir/seznam" \
    --bare "$KALVORA_BUILD/bench/bench_qt_okno" "${reference[@]}" --runs "$behu"
if [ -n "$offscreen" ]; then
    echo "offscreen, for comparison (bench/bench_seznam):"
    QT_QPA_PLATFORM=offscreen "$KALVORA_BUILD/bench/bench_seznam"
fi
"$KALVORA_BUILD/bench/kalvora_bench_okno" synchronizace --program "$run_dir/synchronizace" --runs "$behu" \
    --lines "$radku"
echo "uptime: $(uptime)"
