#!/usr/bin/env bash
# Takes the screenshot of the song list with the songs in other formats shown
# (balik/snimky/jine-formaty.png): a copy of the built program with its own settings lists the demo's
# MP3 songs beside the test fixtures of the other formats, one of them under a demo song's name, on a
# private X server (Xvfb with openbox) and a private sound server.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

install_packages $BUILD_PACKAGES pulseaudio pulseaudio-utils xvfb openbox imagemagick xdotool
configure_and_build --target kalvora

snimky=$KALVORA_ROOT/balik/snimky
dir=$(mktemp -d)
pids=()
trap 'stop_started_and_remove "$dir"' EXIT

start_private_pulse "$dir"
export XDG_DATA_HOME=$dir/data

mkdir "$dir/program" "$dir/mp3"
cp "$KALVORA_BUILD/kalvora" "$KALVORA_BUILD/kalvora-ffmpeg.so" "$dir/program/"
cp "$KALVORA_ROOT/demo/mp3/"*.mp3 "$dir/mp3/"
formaty=$KALVORA_ROOT/tests/data/formaty
cp "$formaty/ton.flac" "$dir/mp3/Hvězdná noc.flac"
cp "$formaty/ton.wav" "$dir/mp3/Žluťoučký kůň (zkouška).wav"
cp "$formaty/ton.ogg" "$dir/mp3/Čtvrtek v Ústí.ogg"
cp "$formaty/ton.opus" "$dir/mp3/Řeka.opus"
cp "$formaty/ton.m4a" "$dir/mp3/Ach synku.m4a"
printf '[Nastaveni]\r\nZdrojMP3=%s/mp3/\r\nZdrojTXT=%s/demo/texty/\r\nZobrazovatJineFormaty=1\r\nVyrovnatHlasitost=0\r\n' \
    "$dir" "$KALVORA_ROOT" > "$dir/program/Kalvora.ini"

start_private_x "$dir"

"$dir/program/kalvora" > "$dir/kalvora.log" 2>&1 &
pids+=($!)
okno=$(activate_main_window)
xdotool windowsize "$okno" 640 420
sleep 1
import -window root "$snimky/jine-formaty.png"
echo "Wrote $snimky/jine-formaty.png"
