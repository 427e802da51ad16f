#!/bin/sh
# Makes a small reciter's recordings in every format a reciter may come in,
# each verse a steady tone of its own (verse a: 200·a Hz) so a test can hear
# which file sounds:
#   verses/067001.mp3   1.5 s, 44.1 kHz stereo (lame)
#   verses/067002.opus  1.2 s (opusenc)
#   verses/067003.ogg   1.3 s, Ogg Vorbis
#   verses/067004.flac  1.4 s, 48 kHz
#   verses/067005.wav   1.1 s, 22.05 kHz
#   bad/067006.mp3      0.2 s: too short to be a verse
#   bad/067007.mp3      not sound at all
#   bad/067008.mp3      cut off half way
#   other/001001.wav    a chapter the book does not hold
#   chapter/067.flac    10 s: verses 1-5 as tones of 2 s each, 200·a Hz
# Usage: make-reciter-recordings.sh OUTDIR
set -eu
out=$1
rm -rf "$out"
mkdir -p "$out/verses" "$out/bad" "$out/other" "$out/chapter"
tone() { sox -R -n -r "$1" -c "$2" -b 16 "$3" synth "$4" sine "$5" vol 0.5; }

tone 44100 2 "$out/mp3.wav" 1.5 200
lame --quiet -b 96 "$out/mp3.wav" "$out/verses/067001.mp3"
tone 48000 1 "$out/opus.wav" 1.2 400
opusenc --quiet --serial 1 "$out/opus.wav" "$out/verses/067002.opus"
tone 48000 1 "$out/verses/067003.ogg" 1.3 600
tone 48000 1 "$out/verses/067004.flac" 1.4 800
tone 22050 1 "$out/verses/067005.wav" 1.1 1000

tone 44100 1 "$out/short.wav" 0.2 300
lame --quiet "$out/short.wav" "$out/bad/067006.mp3"
printf 'ID3 this is not sound at all\n' > "$out/bad/067007.mp3"
tone 44100 1 "$out/cut.wav" 3 300
lame --quiet -b 64 "$out/cut.wav" "$out/cut.mp3"
head -c 12000 "$out/cut.mp3" > "$out/bad/067008.mp3"
tone 48000 1 "$out/other/001001.wav" 1 300

for a in 1 2 3 4 5; do tone 48000 1 "$out/part$a.wav" 2 $((200 * a)); done
sox "$out/part1.wav" "$out/part2.wav" "$out/part3.wav" "$out/part4.wav" "$out/part5.wav" "$out/chapter/067.flac"
rm -f "$out"/*.wav "$out"/*.mp3
