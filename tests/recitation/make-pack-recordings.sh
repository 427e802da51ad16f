#!/bin/sh
# Makes a content pack with recordings: copies the pack at SRC to OUT and gives
# every track of its cue table a recording exactly as long as the track (F
# frames of 2000 samples), a quiet tone encoded as the app's recordings are.
# Usage: make-pack-recordings.sh SRC OUT
set -eu
src=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cp -R "$src"/. "$out"
mkdir -p "$out/recitation/audio"
tail -n +2 "$src/recitation/cues.tsv" | while IFS="$(printf '\t')" read -r group number page k frames rest; do
    [ -n "$group" ] || continue
    sox -n -r 48000 -c 1 -b 16 -e signed-integer -t raw - synth "$((frames * 2000))s" sine 220 vol 0.3 |
        opusenc --quiet --raw --raw-rate 48000 --raw-bits 16 --raw-chan 1 --bitrate 12 - \
            "$out/recitation/audio/$group-$number.opus"
done
touch "$out/stamp"
