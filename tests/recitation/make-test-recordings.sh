#!/bin/sh
# Makes the recordings the audio tests play, from generated tones:
#   tones.raw    10 s (480777 samples) of a 200-4000 Hz sweep over two steady
#                tones, mono s16le at 48 kHz: no stretch of it looks like another
#                one a few samples away, so a shift by a single sample shows
#   tones.opus   the same, encoded as the app's recordings are
#   stereo.opus  the same sound on both channels of a stereo stream
#   long.opus    10 minutes of silence, for long runs of the frame clock
# The same every time (sox dithers at random, opusenc picks a random serial),
# so a test passes or fails on every build alike.
# Usage: make-test-recordings.sh OUTDIR
set -eu
out=$1
mkdir -p "$out"
raw="-r 48000 -c 1 -b 16 -e signed-integer -t raw"
enc="opusenc --quiet --serial 1 --raw --raw-rate 48000 --raw-bits 16"

sox -R -r 48000 -c 3 -n $raw "$out/tones.raw" synth 480777s sine 200-4000 sine 313 sine 2713 remix - vol 0.9
$enc --raw-chan 1 --bitrate 64 "$out/tones.raw" "$out/tones.opus"

sox -R $raw "$out/tones.raw" -r 48000 -c 2 -b 16 -e signed-integer -t raw "$out/stereo.raw" remix 1 1
$enc --raw-chan 2 --bitrate 96 "$out/stereo.raw" "$out/stereo.opus"
rm -f "$out/stereo.raw"

sox -R -n $raw - trim 0 600.5 | $enc --raw-chan 1 --bitrate 6 - "$out/long.opus"
