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

# The second demo song, timed: its lyrics carry a time tag for every line and a word tag for every
# word, made here from the same notes as the melody, so that they match its sound exactly. One note
# per word; "word:note:beats" (a beat is 0.5 s), a line "-" is an empty timed line that ends the
# singing, "rest:beats" is a pause of the melody, "=text" is an untimed line. sox runs with -R so that
# the plucked notes come out the same on every run.
pisen="Hvězdná noc"
radky='rest:16
Večer:G4:2 se:A4:1 snáší:B4:2 na:A4:1 náš:G4:1 dům,:D4:1
nad:E4:1 lesem:G4:2 vychází:A4:2 měsíc,:B4:3
hvězdy:D5:2 si:C5:1 šeptají:B4:2 tiše:A4:3
a:G4:1 vítr:A4:2 zpívá:B4:2 s:A4:1 námi.:G4:2
-
=
=Refrén:
rest:12
Svítí,:D5:2 svítí,:E5:2 hvězdná:D5:2 noc,:B4:2
zpívej,:C5:2 ať:B4:1 se:A4:1 nebojíš,:G4:4
svítí,:D5:2 svítí:E5:2 nad:D5:1 námi,:B4:3
až:A4:1 do:B4:1 rána:A4:2 spíš.:G4:4
-
rest:4'
basy2="G2 C3 G2 D3 G2 C3 G2 D3 C3 G2 D3 G2 G2 C3 D3 G2 C3 G2 D3 C3 G2 D3 G2 G2"

znacka() { # beats -> mm:ss.xx
    local cs=$(($1 * 50))
    printf '%02d:%02d.%02d' $((cs / 6000)) $((cs / 100 % 60)) $((cs % 100))
}
nota() { # file beats note-or-empty
    local delka
    delka=$(echo "$2 * 0.5" | bc -l)
    if [ -n "$3" ]; then
        sox -R -n -r 44100 -c 2 -b 16 "$1" synth "$delka" pluck "$3" fade 0.005 "$delka" 0.08 vol 0.6
    else
        sox -R -n -r 44100 -c 2 -b 16 "$1" trim 0 "$delka"
    fi
}

rm -f "$tmp"/*.wav
# The template's header: the title and one "=" for each of its letters.
text="$pisen"$'\r\n'"$(printf '=%.0s' $(seq "$(printf %s "$pisen" | LC_ALL=C.UTF-8 wc -m)"))"$'\r\n\r\n'
doba=0 i=0
while IFS= read -r radek; do
    case $radek in
    rest:*)
        nota "$tmp/m$(printf %03d $i).wav" "${radek#rest:}" ""
        i=$((i + 1)) doba=$((doba + ${radek#rest:}))
        ;;
    -) text+="[$(znacka $doba)]"$'\r\n' ;;
    =*) text+="${radek#=}"$'\r\n' ;;
    *)
        text+="[$(znacka $doba)]"
        prvni=1
        for slovo in $radek; do
            nota "$tmp/m$(printf %03d $i).wav" "${slovo##*:}" "$(echo "$slovo" | cut -d: -f2)"
            [ $prvni = 1 ] || text+=' '
            text+="<$(znacka $doba)>${slovo%%:*}"
            prvni=0 i=$((i + 1)) doba=$((doba + ${slovo##*:}))
        done
        text+="<$(znacka $doba)>"$'\r\n'
        ;;
    esac
done <<< "$radky"
i=0
for nota in $basy2; do
    sox -R -n -r 44100 -c 2 -b 16 "$tmp/b$(printf %03d $i).wav" synth 2 pluck "$nota" fade 0.005 2 0.3 vol 0.5
    i=$((i + 1))
done
sox "$tmp"/m*.wav "$tmp/melodie.wav"
sox "$tmp"/b*.wav "$tmp/basy.wav"
sox -R -m "$tmp/melodie.wav" "$tmp/basy.wav" "$tmp/pisen.wav" reverb 25 norm -3
lame --quiet -b 64 --tt "$pisen" --ta "Kalvora" "$tmp/pisen.wav" "mp3/$pisen.mp3"
printf '%s' "$text" > "texty/$pisen.txt"
