#!/usr/bin/env bash
# Takes the screenshots of an evening's setlist: the main window with the setlist below the songs
# (balik/snimky/program-hlavni.png), the next song cued in full screen (program-nachystano.png) and the
# end of the setlist (program-konec.png). A copy of the built program with its own settings and its own
# data folder plays the demo's songs on a private X server (Xvfb with openbox) and a private sound server;
# the setlist is given on the command line, as a file manager gives it.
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
cp "$KALVORA_BUILD/kalvora" "$dir/program/"
cp "$KALVORA_ROOT/demo/mp3/"*.mp3 "$dir/mp3/"
printf '[Nastaveni]\r\nZdrojMP3=%s/mp3/\r\nZdrojTXT=%s/demo/texty/\r\nPoPrehraniZavritFRM=0\r\n[Pismo]\r\nVelikost=20\r\n' \
    "$dir" "$KALVORA_ROOT" > "$dir/program/Kalvora.ini"
# Another player's playlist: absolute paths, #EXTINF, CR LF, a song that is not in the folder.
printf '#EXTM3U\r\n#EXTINF:30,Podzimní píseň\r\n%s/mp3/Podzimní píseň.mp3\r\n#EXTINF:200,Vánoční koleda, "živě"\r\n%s/mp3/Vánoční koleda, "živě".mp3\r\n#EXTINF:30,Hvězdná noc\r\n%s/mp3/Hvězdná noc.mp3\r\n' \
    "$dir" "$dir" "$dir" > "$dir/Sobotní večer.m3u8"

start_private_x "$dir"

"$dir/program/kalvora" "$dir/Sobotní večer.m3u8" > "$dir/kalvora.log" 2>&1 &
pids+=($!)
okno=$(activate_main_window)
xdotool windowsize "$okno" 640 600
sleep 1
import -window root "$snimky/program-hlavni.png"

# Enter plays the setlist from its first entry; F11 full screen; Stop (Space) cues the next song, the
# one missing from the folder is skipped.
xdotool key Return
timeout 30 xdotool search --sync --name '^1/2 – Podzimní píseň$' > /dev/null
sleep 1
xdotool key F11
sleep 1
xdotool key space
timeout 30 xdotool search --sync --name '^2/2 – Hvězdná noc$' > /dev/null
sleep 1
import -window root "$snimky/program-nachystano.png"

# Space starts it, Space again stops it: the end of the setlist.
xdotool key space
sleep 2
xdotool key space
timeout 30 xdotool search --sync --name '^Konec programu$' > /dev/null
sleep 1
import -window root "$snimky/program-konec.png"
echo "Wrote $snimky/program-*.png"
