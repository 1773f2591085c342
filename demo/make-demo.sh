#!/usr/bin/env bash
# Makes the demo song: an original melody in G major with a plucked bass, synthesized by sox and
# encoded by lame. Needs sox and lame (apt-get install sox lame); the MP3 it makes is committed.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# note:beats, a beat is 0.5 s (120 beats a minute)
melodie="G4:1 B4:1 D5:2 C5:1 B4:1 A4:2 B4:1 A4:1 G4:1 E4:1 D4:4
E4:1 G4:1 A4:1 B4:1 C5:1 E5:1 D5:2 B4:1 A4:1 G4:1 A4:1 B4:4
D5:1 E5:1 D5:1 B4:1 C5:1 B4:1 A4:2 G4:1 A4:1 B4:1 D5:1 E5:4
D5:1 B4:1 C5:1 A4:1 B4:1 G4:1 A4:2 F#4:1 A4:1 G4:1 F#4:1 G4:4"
basy="G2 C3 G2 D3 C3 C3 G2 D3 G2 C3 G2 C3 G2 D3 D3 G2"

i=0
for ton in $melodie; do
    nota=${ton%%:*} doby=${ton##*:}
    delka=$(echo "$doby * 0.5" | bc -l)
    sox -n -r 44100 -c 2 -b 16 "$tmp/m$(printf %03d $i).wav" synth "$delka" pluck "$nota" \
        fade 0.005 "$delka" 0.08 vol 0.6
    i=$((i + 1))
done
i=0
for nota in $basy; do
    sox -n -r 44100 -c 2 -b 16 "$tmp/b$(printf %03d $i).wav" synth 2 pluck "$nota" fade 0.005 2 0.3 vol 0.5
    i=$((i + 1))
done
sox "$tmp"/m*.wav "$tmp/melodie.wav"
sox "$tmp"/b*.wav "$tmp/basy.wav"
sox -m "$tmp/melodie.wav" "$tmp/basy.wav" "$tmp/pisen.wav" reverb 25 norm -3
lame --quiet -b 64 --tt "Podzimní píseň" --ta "Kalvora" "$tmp/pisen.wav" "mp3/Podzimní píseň.mp3"
