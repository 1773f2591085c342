# Shared by the scripts: installs missing Debian packages, configures and builds the project, and
# starts a private sound server for the tests and the benchmark.
# apt-get runs only when a package is missing, so a machine that has everything starts at once.

KALVORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KALVORA_BUILD=${KALVORA_BUILD:-$KALVORA_ROOT/build}
KALVORA_BUILD_ASAN=${KALVORA_BUILD_ASAN:-$KALVORA_ROOT/build-asan}

BUILD_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n
    libmpg123-dev libtag1-dev libpulse-dev librubberband-dev libebur128-dev libavformat-dev libavcodec-dev
    libswresample-dev fonts-dejavu-core fonts-wine xdg-utils libxcb-xtest0-dev libxcb-damage0-dev"
# The playback benchmark: the players it measures against, the song it makes, the X server of the real
# program, and Qt Multimedia for the Qt output (KALVORA_ZVUK_QT) and for code from before the libpulse one.
BENCH_PACKAGES="pulseaudio pulseaudio-utils mpg123 sox lame xvfb openbox xdotool qt6-multimedia-dev"
# The sanitizer build and the fuzzers: clang, its sanitizer and libFuzzer runtimes, llvm-symbolizer.
SANITIZER_PACKAGES="clang libclang-rt-14-dev llvm-14"
# The test command's checks of the code itself.
CHECK_PACKAGES="clang-format git"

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

# KALVORA_PRISNE=ON (the test command sets it) makes the compiler's warnings errors in that build folder
# from then on; without it, a folder keeps what it had, so that no command rebuilds another's work.
prisne_build() {
    local slozka=$1
    if [ "${KALVORA_PRISNE:-}" = ON ] && ! grep -qx "KALVORA_PRISNE:BOOL=ON" "$slozka/CMakeCache.txt"; then
        cmake -B "$slozka" -DKALVORA_PRISNE=ON > /dev/null
    fi
}

configure_and_build() {
    if [ ! -f "$KALVORA_BUILD/CMakeCache.txt" ]; then
        cmake -S "$KALVORA_ROOT" -B "$KALVORA_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    prisne_build "$KALVORA_BUILD"
    cmake --build "$KALVORA_BUILD" "$@"
}

# The same project built by clang with AddressSanitizer and UndefinedBehaviorSanitizer, in a folder of
# its own, with the fuzzers of tests/fuzz. -O1 keeps the build short and the stacks readable.
configure_and_build_sanitized() {
    if [ ! -f "$KALVORA_BUILD_ASAN/CMakeCache.txt" ]; then
        cmake -S "$KALVORA_ROOT" -B "$KALVORA_BUILD_ASAN" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_CXX_COMPILER=clang++ -DKALVORA_FUZZ=ON \
            -DKALVORA_BENCH=OFF
    fi
    prisne_build "$KALVORA_BUILD_ASAN"
    cmake --build "$KALVORA_BUILD_ASAN" "$@"
}

# The code follows .clang-format: lists the files that do not, with what would change, and fails then.
check_format() {
    local soubory
    mapfile -t soubory < <(git -C "$KALVORA_ROOT" ls-files '*.cpp' '*.h')
    if ! (cd "$KALVORA_ROOT" && clang-format --dry-run -Werror "${soubory[@]}"); then
        echo "The files above do not follow .clang-format; clang-format -i puts them right." >&2
        return 1
    fi
}

# Any error a sanitizer finds ends the program with a failure and a symbolized stack.
sanitizer_env() {
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    if [ -x /usr/bin/llvm-symbolizer-14 ]; then export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14; fi
}

# Runs each fuzzer of the sanitizer build for $1 seconds, one after the other, on its corpus: its seeds
# and findings from tests/ (fuzz_<name>.korpus) and what earlier runs on this machine added in
# $KALVORA_BUILD_ASAN/korpus/<name>. Further arguments go to every fuzzer. A finding stops with a
# failure; its input is in $KALVORA_BUILD_ASAN/nalezy/, to be kept in tests/data/nalezy/<name>/ and fixed.
run_fuzzers() {
    local seconds=$1
    shift
    local korpus name slozka log
    mkdir -p "$KALVORA_BUILD_ASAN/nalezy"
    for korpus in "$KALVORA_BUILD_ASAN"/tests/fuzz/fuzz_*.korpus; do
        name=$(basename "$korpus" .korpus)
        local slozky=("$KALVORA_BUILD_ASAN/korpus/$name")
        mkdir -p "${slozky[0]}"
        while IFS= read -r slozka; do
            if [ -d "$slozka" ]; then slozky+=("$slozka"); fi
        done < "$korpus"
        local volby=()
        if [ -f "${korpus%.korpus}.volby" ]; then
            while IFS= read -r slozka; do
                if [ -n "$slozka" ]; then volby+=("$slozka"); fi
            done < "${korpus%.korpus}.volby"
        fi
        log=$(mktemp "$KALVORA_BUILD_ASAN/nalezy/$name.XXXXXX.log")
        # An input that takes longer than a few seconds is a finding (a freeze of the window), not
        # libFuzzer's default of 20 minutes; the caller's options come last and win.
        if ! "$KALVORA_BUILD_ASAN/tests/fuzz/$name" "${slozky[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 \
            -timeout=5 "${volby[@]}" -artifact_prefix="$KALVORA_BUILD_ASAN/nalezy/$name-" -print_final_stats=1 \
            "$@" > "$log" 2>&1; then
            tail -n 60 "$log" >&2
            echo "$name found a fault; the input is in $KALVORA_BUILD_ASAN/nalezy/ (keep it in tests/data/nalezy/${name#fuzz_}/)" >&2
            return 1
        fi
        echo "$name: $(grep -a -m1 -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') runs" \
            "in $seconds s, $(grep -a -m1 -o 'DONE *cov: [0-9]*' "$log" | grep -o '[0-9]*$') edges covered," \
            "corpus $(find "${slozky[0]}" -type f | wc -l) inputs, no finding"
        rm -f "$log"
    done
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

# For the EXIT trap of a script that starts servers: kills the processes in its array pids, stops the
# private sound server and removes the folder $1.
stop_started_and_remove() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
    done
    stop_private_pulse
    rm -rf "$1"
}

stop_private_pulse() {
    if [ -n "${pulse_pid:-}" ]; then
        kill "$pulse_pid" 2>/dev/null || true
        wait "$pulse_pid" 2>/dev/null || true
        pulse_pid=""
    fi
}

# A private X server (Xvfb, 1280x800 or the size $2) with openbox, for screenshots: DISPLAY points at it,
# and the two process ids go into the caller's array pids, which the caller's cleanup stops.
start_private_x() {
    local dir=$1
    # Xvfb picks a free display and writes its number.
    Xvfb -displayfd 3 -screen 0 "${2:-1280x800}x24" -nolisten tcp 3> "$dir/displej" > "$dir/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$dir/displej" ] && break
        sleep 0.1
    done
    export DISPLAY=:$(cat "$dir/displej")
    openbox > "$dir/openbox.log" 2>&1 &
    pids+=($!)
}

# Waits for the program's main window and activates it; prints its id. Every wait is bounded, so a window
# that never shows ends the script instead of hanging it.
activate_main_window() {
    local okno
    okno=$(timeout 30 xdotool search --sync --name '^Kalvora - ' | head -1)
    # The window manager takes a moment to come up; until then no window can be activated.
    for _ in $(seq 100); do
        xdotool windowactivate --sync "$okno" 2> /dev/null && break
        sleep 0.1
    done
    echo "$okno"
}

# The benchmarks' lyrics for one song, into file $2: 80 lines, a line every 3 s over 4 minutes; $1 "timed"
# gives each line a time tag and a word tag on each of its four words, anything else plain lines.
write_bench_lyrics() {
    local i t
    cas_() { printf '%d:%02d.%02d' $(($1 / 6000)) $(($1 / 100 % 60)) $(($1 % 100)); }
    {
        printf 'Píseň\r\n=====\r\n\r\n'
        for i in $(seq 0 79); do
            t=$((300 + i * 300))
            if [ "$1" = timed ]; then
                printf '[%s]<%s>Letí, <%s>letí <%s>kometa <%s>nad městem číslo %d\r\n' "$(cas_ $t)" "$(cas_ $t)" \
                    "$(cas_ $((t + 60)))" "$(cas_ $((t + 120)))" "$(cas_ $((t + 180)))" "$i"
            else
                printf 'Letí, letí kometa nad městem číslo %d\r\n' "$i"
            fi
        done
    } > "$2"
}
