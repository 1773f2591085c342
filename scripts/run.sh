#!/usr/bin/env bash
# Builds Kalvora and starts it. On the first run it points the settings at the demo song.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_packages $BUILD_PACKAGES
configure_and_build --target kalvora

ini="$KALVORA_BUILD/Kalvora.ini"
if [ ! -f "$ini" ]; then
    printf '[Nastaveni]\r\nZdrojMP3=%s/demo/mp3/\r\nZdrojTXT=%s/demo/texty/\r\nPoPrehraniZavritFRM=0\r\n' \
        "$KALVORA_ROOT" "$KALVORA_ROOT" > "$ini"
    echo "Wrote $ini with the demo song."
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found; starting Kalvora on a virtual X server (xvfb-run)."
    install_packages xvfb xauth
    exec xvfb-run -a "$KALVORA_BUILD/kalvora"
fi
exec "$KALVORA_BUILD/kalvora"
