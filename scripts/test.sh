#!/usr/bin/env bash
# Builds Kalvora and runs every test. Starts a private PulseAudio server with a null sink for the
# tests that play real sound, and stops it again, also when a test fails.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_packages $BUILD_PACKAGES pulseaudio pulseaudio-utils
configure_and_build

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
export KALVORA_ZVUKOVY_SERVER=1

cd "$KALVORA_BUILD"
ctest --output-on-failure -j2 "$@"
