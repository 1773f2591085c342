#!/usr/bin/env bash
# Makes the MP3 fixtures of the loudness tests and their reference figures. Needs sox, lame and ffmpeg
# (apt-get install sox lame ffmpeg); only this script needs them: the files and the figures it makes
# (reference.tsv) are committed. Every song is 3 s, 44.1 kHz, 128 kb/s CBR unless said:
#   sinus-20.mp3          1 kHz sine, peak -20 dBFS, stereo (both channels alike)
#   sinus-11.mp3          the same 9 dB louder, peak -11 dBFS
#   sinus-20-mono.mp3     1 kHz sine, peak -20 dBFS, mono: played on both channels (dual mono)
#   sum-stereo.mp3        white noise, each channel its own, about -25 dBFS RMS
#   sum-mono-22050.mp3    pink noise, mono, 22.05 kHz
#   spicka.mp3            440 Hz and 3 kHz together, normalised to -0.3 dBFS: a song whose peak is near 0
# reference.tsv holds, for each, the integrated loudness (LUFS) and the true peak (dBTP) as
# `ffmpeg -af ebur128=peak=true` measures them, mono files measured as dual mono.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

sox -n -r 44100 -c 2 -b 16 "$tmp/sinus-20.wav" synth 3 sine 1000 vol 0.1
sox -n -r 44100 -c 2 -b 16 "$tmp/sinus-11.wav" synth 3 sine 1000 vol 0.28184
sox -n -r 44100 -c 1 -b 16 "$tmp/sinus-20-mono.wav" synth 3 sine 1000 vol 0.1
sox -n -r 44100 -c 2 -b 16 "$tmp/sum-stereo.wav" synth 3 whitenoise vol 0.1
sox -n -r 22050 -c 1 -b 16 "$tmp/sum-mono-22050.wav" synth 3 pinknoise vol 0.2
sox -n -r 44100 -c 2 -b 16 "$tmp/spicka.wav" synth 3 sine 440 synth 3 sine mix 3000 gain -n -0.3

: > reference.tsv
for wav in "$tmp"/*.wav; do
    jmeno=$(basename "$wav" .wav)
    lame --quiet -b 128 "$wav" "$jmeno.mp3"
    mono=false
    [ "$(soxi -c "$wav")" = 1 ] && mono=true
    vystup=$(ffmpeg -nostats -hide_banner -i "$jmeno.mp3" -af "ebur128=peak=true:dualmono=$mono" -f null - 2>&1)
    i=$(sed -n 's/^ *I: *\(-\?[0-9.]*\) LUFS$/\1/p' <<<"$vystup" | tail -1)
    tp=$(sed -n 's/^ *Peak: *\(-\?[0-9.]*\) dBFS$/\1/p' <<<"$vystup" | tail -1)
    printf '%s\t%s\t%s\n' "$jmeno.mp3" "$i" "$tp" >> reference.tsv
done
