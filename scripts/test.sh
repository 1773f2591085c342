#!/usr/bin/env bash
# Checks that the code follows .clang-format, builds Kalvora (warnings are errors) and runs every test,
# then builds it again with clang, AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and runs
# every test there too, and runs each fuzzer for a short time (KALVORA_FUZZ_SEKUND, 30 s). Checks the Debian package on the way. Starts a private
# PulseAudio server with a null sink for the tests that play real sound, and stops it again, also when a
# test fails. The desktop-controls test starts and stops a private D-Bus daemon of its own (package dbus).
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_packages $BUILD_PACKAGES $SANITIZER_PACKAGES $CHECK_PACKAGES pulseaudio pulseaudio-utils dbus
check_format
# Both builds treat the compiler's warnings (-Wall -Wextra -Wshadow) as errors.
export KALVORA_PRISNE=ON
configure_and_build
"$KALVORA_ROOT/scripts/zkontrolovat-balik.sh"
configure_and_build_sanitized

run_dir=$(mktemp -d)
cleanup() {
    stop_private_pulse
    rm -rf "$run_dir"
}
trap cleanup EXIT

start_private_pulse "$run_dir"
export KALVORA_ZVUKOVY_SERVER=1

(cd "$KALVORA_BUILD" && ctest --output-on-failure -j2 "$@")

sanitizer_env
echo "The same tests under AddressSanitizer and UndefinedBehaviorSanitizer:"
(cd "$KALVORA_BUILD_ASAN" && ctest --output-on-failure -j2 "$@")
run_fuzzers "${KALVORA_FUZZ_SEKUND:-30}"
