# Shared by the scripts: installs missing Debian packages, configures and builds the project, and
# starts a private sound server for the tests and the benchmark.
# apt-get runs only when a package is missing, so a machine that has everything starts at once.

KALVORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KALVORA_BUILD=${KALVORA_BUILD:-$KALVORA_ROOT/build}

BUILD_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n
    libmpg123-dev libpulse-dev fonts-dejavu-core fonts-wine xdg-utils"
# The playback benchmark: the players it measures against, the song it makes, the X server of the real
# program, and Qt Multimedia for the Qt output (KALVORA_ZVUK_QT) and for code from before the libpulse one.
BENCH_PACKAGES="pulseaudio pulseaudio-utils mpg123 sox lame xvfb openbox xdotool qt6-multimedia-dev"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

configure_and_build() {
    if [ ! -f "$KALVORA_BUILD/CMakeCache.txt" ]; then
        cmake -S "$KALVORA_ROOT" -B "$KALVORA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$KALVORA_BUILD" "$@"
}

# Starts a private PulseAudio server with a null sink "test_sink" as its default, under the folder $1,
# and points this shell's sound clients at it. Sets pulse_pid; stop_private_pulse stops it by that id.
start_private_pulse() {
    local dir=$1
    mkdir -p "$dir/home" "$dir/xdg/pulse"
    chmod 700 "$dir/xdg" "$dir/xdg/pulse"
    export HOME=$dir/home XDG_RUNTIME_DIR=$dir/xdg PULSE_RUNTIME_PATH=$dir/xdg/pulse
    export PULSE_SERVER=unix:$PULSE_RUNTIME_PATH/native
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
        -L "module-native-protocol-unix socket=$PULSE_RUNTIME_PATH/native auth-anonymous=1" \
        -L "module-null-sink sink_name=test_sink rate=44100 channels=2" -L module-always-sink \
        > "$dir/pulse.log" 2>&1 &
    pulse_pid=$!
    for _ in $(seq 100); do
        pactl info > /dev/null 2>&1 && break
        sleep 0.1
    done
    if ! pactl set-default-sink test_sink; then
        echo "The private PulseAudio server did not start:" >&2
        cat "$dir/pulse.log" >&2
        return 1
    fi
}

stop_private_pulse() {
    if [ -n "${pulse_pid:-}" ]; then
        kill "$pulse_pid" 2>/dev/null || true
        wait "$pulse_pid" 2>/dev/null || true
        pulse_pid=""
    fi
}
