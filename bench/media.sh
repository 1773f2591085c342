#!/usr/bin/env bash
# Benchmark of the playback device against mpg123: makes a 4-minute MP3, starts a private PulseAudio
# server with a null sink (as scripts/test.sh does), plays the song for 20 s with each player while
# parec records the sink, prints the figures and stops the server again, also on failure.
# Usage: bench/media.sh [SECONDS]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
sekund=${1:-20}

install_packages $BUILD_PACKAGES pulseaudio pulseaudio-utils mpg123 sox lame
configure_and_build --target kalvora_bench_media

run_dir=$(mktemp -d)
cleanup() {
    stop_private_pulse
    rm -rf "$run_dir"
}
trap cleanup EXIT

# Four minutes of a changing stereo sound, VBR like most songs.
sox -n -r 44100 -c 2 -b 16 "$run_dir/pisen.wav" synth 240 sine 110-880 sine 165-1320 pinknoise \
    remix 1,3 2,3 tremolo 2 40 vol 0.5
lame --quiet -V 2 "$run_dir/pisen.wav" "$run_dir/pisen.mp3"
rm "$run_dir/pisen.wav"

start_private_pulse "$run_dir"

echo "Song: $(du -k "$run_dir/pisen.mp3" | cut -f1) KB, $(mpg123 -t "$run_dir/pisen.mp3" 2>&1 | grep -o '\[[0-9:.]*\]' | tail -1)"
"$KALVORA_BUILD/bench/kalvora_bench_media" "$run_dir/pisen.mp3" "$sekund"
