#!/usr/bin/env bash
# The loudness measure's speed beside `ffmpeg -af ebur128=peak=true` in the same run, on a song it makes
# (noise and tones, MINUTES long, 192 kb/s), in RUNS alternating runs; then how long the event loop of
# a thread like the main window's is held up at most while SONGS songs are measured in the background.
# Needs sox, lame and ffmpeg. Run after building (build/ or $KALVORA_BUILD), on a quiet machine.
#
#     ./bench/hlasitost.sh [RUNS] [MINUTES] [SONGS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KALVORA_BUILD:-$root/build}
prog=$build/bench/bench_hlasitost
runs=${1:-5} minutes=${2:-5} songs=${3:-1000}
[ -x "$prog" ] || { echo "Build first: cmake --build $build --target bench_hlasitost" >&2; exit 1; }
for tool in sox lame ffmpeg; do
    command -v "$tool" >/dev/null || { echo "Needs $tool (apt-get install sox lame ffmpeg)" >&2; exit 1; }
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
seconds=$((minutes * 60))
sox -n -r 44100 -c 2 -b 16 "$dir/song.wav" synth "$seconds" pinknoise synth "$seconds" sine mix 440 vol 0.3
lame --quiet -b 192 "$dir/song.wav" "$dir/song.mp3"
# A short song for the background: its count is what matters there.
sox -n -r 44100 -c 2 -b 16 "$dir/short.wav" synth 5 pinknoise vol 0.3
lame --quiet -b 192 "$dir/short.wav" "$dir/short.mp3"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$prog" "$dir/song.mp3" "$runs"
QT_QPA_PLATFORM=offscreen "$prog" "$dir/short.mp3" 1 --okno "$songs" | tail -1
