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
pulse_pid=""
cleanup() {
    if [ -n "$pulse_pid" ]; then
        kill "$pulse_pid" 2>/dev/null || true
        wait "$pulse_pid" 2>/dev/null || true
    fi
    rm -rf "$run_dir"
}
trap cleanup EXIT

# Four minutes of a changing stereo sound, VBR like most songs.
sox -n -r 44100 -c 2 -b 16 "$run_dir/pisen.wav" synth 240 sine 110-880 sine 165-1320 pinknoise \
    remix 1,3 2,3 tremolo 2 40 vol 0.5
lame --quiet -V 2 "$run_dir/pisen.wav" "$run_dir/pisen.mp3"
rm "$run_dir/pisen.wav"

mkdir -p "$run_dir/home" "$run_dir/xdg/pulse"
chmod 700 "$run_dir/xdg" "$run_dir/xdg/pulse"
export HOME=$run_dir/home XDG_RUNTIME_DIR=$run_dir/xdg PULSE_RUNTIME_PATH=$run_dir/xdg/pulse
export PULSE_SERVER=unix:$PULSE_RUNTIME_PATH/native
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    -L "module-native-protocol-unix socket=$PULSE_RUNTIME_PATH/native auth-anonymous=1" \
    -L "module-null-sink sink_name=test_sink rate=44100 channels=2" -L module-always-sink \
    > "$run_dir/pulse.log" 2>&1 &
pulse_pid=$!
for _ in $(seq 100); do
    pactl info > /dev/null 2>&1 && break
    sleep 0.1
done
if ! pactl set-default-sink test_sink; then
    echo "The private PulseAudio server did not start:" >&2
    cat "$run_dir/pulse.log" >&2
    exit 1
fi

echo "Song: $(du -k "$run_dir/pisen.mp3" | cut -f1) KB, $(mpg123 -t "$run_dir/pisen.mp3" 2>&1 | grep -o '\[[0-9:.]*\]' | tail -1)"
"$KALVORA_BUILD/bench/kalvora_bench_media" "$run_dir/pisen.mp3" "$sekund"
