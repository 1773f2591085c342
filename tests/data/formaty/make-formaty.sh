#!/usr/bin/env bash
# Makes the fixtures of the songs in other formats than MP3 with the ffmpeg command (apt-get install
# ffmpeg); only this script needs it, the files it makes are committed. Each holds a sine that rises from
# 300 Hz to 900 Hz, with short fades at its ends (no sample is the same as its neighbour a few samples
# on, so a seek that lands a sample off shows):
#   ton.wav    1.000 s, 44.1 kHz stereo, 16-bit PCM
#   ton.flac   1.200 s, 48 kHz mono
#   ton.ogg    1.300 s, 44.1 kHz stereo, Vorbis
#   ton.opus   1.100 s, 48 kHz stereo, Opus (decoded at 48 kHz, resampled)
#   ton.m4a    1.200 s, 44.1 kHz stereo, AAC-LC
# delky.txt: each file's name and its length in seconds as ffprobe gives it (the stream's duration); for
# Opus less the pre-skip of its header, which ffprobe counts and the decoder drops (RFC 7845, 4.2).
set -euo pipefail
cd "$(dirname "$0")"

ton() { # seconds rate channels
    local sinus="0.5*sin(2*PI*(300*t+300*t*t/$1))"
    [ "$3" = 2 ] && sinus="$sinus|$sinus"
    echo "aevalsrc=$sinus:s=$2:d=$1,afade=t=in:d=0.005,afade=t=out:st=$(echo "$1 - 0.005" | bc | sed "s/^\./0./"):d=0.005"
}
vyrobit() { # file seconds rate channels codec options...
    local soubor=$1 sekund=$2 vzorkovani=$3 kanalu=$4
    shift 4
    ffmpeg -nostdin -loglevel error -y -f lavfi -i "$(ton "$sekund" "$vzorkovani" "$kanalu")" \
        -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$@" "$soubor"
}
vyrobit ton.wav 1 44100 2 -c:a pcm_s16le
vyrobit ton.flac 1.2 48000 1 -c:a flac
vyrobit ton.ogg 1.3 44100 2 -c:a libvorbis -q:a 2
vyrobit ton.opus 1.1 48000 2 -c:a libopus -b:a 48k
vyrobit ton.m4a 1.2 44100 2 -c:a aac -b:a 96k

: > delky.txt
for f in ton.wav ton.flac ton.ogg ton.opus ton.m4a; do
    delka=$(ffprobe -v error -select_streams a:0 -show_entries stream=duration -of csv=p=0 "$f")
    if [ "$f" = ton.opus ]; then
        # The first page: a header of 27 bytes and one lacing value, then OpusHead; its pre-skip is
        # 16 bits at byte 10, in samples at 48 kHz.
        predskok=$(od -An -tu2 -j38 -N2 "$f" | tr -d ' ')
        delka=$(echo "scale=6; $delka - $predskok / 48000" | bc)
    fi
    printf '%s %s\n' "$f" "$delka" >> delky.txt
done
