#!/usr/bin/env bash
# Takes the README's screenshot of the player: a copy of the built program with its own settings plays
# the demo's timed song on a private X server (Xvfb with openbox) and a private sound server; F5 opens
# the player, and mid-song (a line sung, a line being sung with its first words filled, the rest to
# come) the screen goes to balik/snimky/prehravac.png. Run it again whenever the player changes.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

install_packages $BUILD_PACKAGES pulseaudio pulseaudio-utils xvfb openbox imagemagick xdotool
configure_and_build --target kalvora

cil=$KALVORA_ROOT/balik/snimky/prehravac.png
dir=$(mktemp -d)
pids=()
trap 'stop_started_and_remove "$dir"' EXIT

start_private_pulse "$dir"

# A portable copy keeps its settings beside itself: the demo folders, the timed song as the one played
# last (so that the list selects it) and a larger lyrics font.
skladba="Hvězdná noc"
mkdir "$dir/program"
cp "$KALVORA_BUILD/kalvora" "$dir/program/"
printf '[Nastaveni]\r\nZdrojMP3=%s/demo/mp3/\r\nZdrojTXT=%s/demo/texty/\r\nPoPrehraniZavritFRM=0\r\nPosledniSkladba=%s\r\n[Pismo]\r\nVelikost=20\r\n' \
    "$KALVORA_ROOT" "$KALVORA_ROOT" "$skladba" > "$dir/program/Kalvora.ini"

start_private_x "$dir"

"$dir/program/kalvora" > "$dir/kalvora.log" 2>&1 &
pids+=($!)
okno=$(activate_main_window)
xdotool key F5
timeout 30 xdotool search --sync --name "^$skladba\$" > /dev/null
# Its second line starts at 12 s, and its words follow one another every second or so.
sleep 14
import -window root "$cil"
echo "Wrote $cil"
