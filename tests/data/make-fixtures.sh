#!/usr/bin/env bash
# Makes the short MP3 fixtures of the media tests. Needs sox and lame (apt-get install sox lame); only
# this script needs them, the files it makes are committed. Every song is 2.000 s of sound unless said:
#   ton-cbr.mp3           440 Hz sine, 44.1 kHz stereo, 128 kb/s CBR with a LAME tag (88200 samples)
#   vbr-xing.mp3          a sine that rises, then noise, 44.1 kHz stereo, VBR with a Xing/LAME tag
#   vbr-bez-xingu.mp3     the same VBR stream without any tag: only a full scan finds its length
#   mono-22050.mp3        440 Hz sine, 22.05 kHz mono (MPEG-2, 44100 samples)
#   stereo-48000.mp3      440 Hz sine, 48 kHz stereo (96000 samples)
#   zkraceny.mp3          ton-cbr.mp3 cut off in the middle of a frame after 20000 bytes
#   wav-prejmenovany.mp3  a WAV file with an .mp3 name
#   ton-zmena.mp3         3 s: 440 Hz up to 1.5 s, then 880 Hz, 44.1 kHz stereo, 128 kb/s CBR
#   ton-4s.mp3            4 s of the 440 Hz sine of ton-cbr.mp3
#   znacka.mp3            0.5 s: a marker of 40 ms at 2450 Hz (98 periods) from the first sample, then
#                         490 Hz, 44.1 kHz stereo, 128 kb/s CBR with a LAME tag
# Not made here, kept as they were found: slow-open-info-frame-count.mp3 (an Info header that claims
# 4,294,914,952 frames), decodes-shorter-than-length.mp3 (damaged frames: 119,808 samples promised,
# 92,585 decoded), seek-past-end.bin (13 bytes of free-format Layer I frames).
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A short fade keeps the ends of the tone free of clicks, so that the tone starts and ends where it is.
sox -n -r 44100 -c 2 -b 16 "$tmp/ton44.wav" synth 2 sine 440 fade 0.005 2 0.005 vol 0.5
sox -n -r 22050 -c 1 -b 16 "$tmp/ton22.wav" synth 2 sine 440 fade 0.005 2 0.005 vol 0.5
sox -n -r 48000 -c 2 -b 16 "$tmp/ton48.wav" synth 2 sine 440 fade 0.005 2 0.005 vol 0.5
sox -n -r 44100 -c 2 -b 16 "$tmp/a.wav" synth 1 sine 200-2000 vol 0.5
sox -n -r 44100 -c 2 -b 16 "$tmp/b.wav" synth 1 whitenoise vol 0.3
sox "$tmp/a.wav" "$tmp/b.wav" "$tmp/pestry.wav"

lame --quiet -b 128 "$tmp/ton44.wav" ton-cbr.mp3
sox -n -r 44100 -c 2 -b 16 "$tmp/ton44-4s.wav" synth 4 sine 440 fade 0.005 4 0.005 vol 0.5
lame --quiet -b 128 "$tmp/ton44-4s.wav" ton-4s.mp3
lame --quiet -V 4 "$tmp/pestry.wav" vbr-xing.mp3
lame --quiet -V 4 -t "$tmp/pestry.wav" vbr-bez-xingu.mp3
lame --quiet -b 64 "$tmp/ton22.wav" mono-22050.mp3
lame --quiet -b 128 "$tmp/ton48.wav" stereo-48000.mp3
head -c 20000 ton-cbr.mp3 > zkraceny.mp3
sox -n -r 8000 -c 1 -b 16 wav-prejmenovany.wav synth 0.5 sine 440
mv wav-prejmenovany.wav wav-prejmenovany.mp3

# The tone changes its pitch at a known time, where both sines cross zero, so that a seek shows in it.
sox -n -r 44100 -c 2 -b 16 "$tmp/a440.wav" synth 1.5 sine 440 fade 0.005 1.5 0 vol 0.5
sox -n -r 44100 -c 2 -b 16 "$tmp/b880.wav" synth 1.5 sine 880 fade 0 1.5 0.005 vol 0.5
sox "$tmp/a440.wav" "$tmp/b880.wav" "$tmp/zmena.wav"
lame --quiet -b 128 "$tmp/zmena.wav" ton-zmena.mp3

# The song's first sound is a marker that is heard whole only when nothing of the start is left out.
sox -n -r 44100 -c 2 -b 16 "$tmp/znacka-a.wav" synth 0.04 sine 2450 vol 0.5
sox -n -r 44100 -c 2 -b 16 "$tmp/znacka-b.wav" synth 0.46 sine 490 fade 0 0.46 0.005 vol 0.5
sox "$tmp/znacka-a.wav" "$tmp/znacka-b.wav" "$tmp/znacka.wav"
lame --quiet -b 128 "$tmp/znacka.wav" znacka.mp3

# A tenth of a second of silence without any tag; copies of it laid end to end make a song of any
# length (the player's tests make one of three and a half minutes from it).
sox -n -r 44100 -c 1 -b 16 "$tmp/ticho.wav" trim 0 0.1
lame --quiet -t -b 32 --resample 44.1 -m m "$tmp/ticho.wav" ticho.mp3
