#!/bin/sh
# Qt Multimedia and the sound server's client library, and the decoders with
# their sound libraries, are not loaded while the start screen shows nor while
# the book is paged; the first recitation loads them, through the audio device
# plugin and the sound codecs plugin. Qt Sql, for reciters' SQLite timing
# tables, is not loaded by any of it. Real time (a virtual clock never opens a
# device), and a sound server that is not there, so nothing is heard.
# Usage: sound-libraries-load-late.sh APP OUT
set -eu
app="$1"; out="$2"
rm -rf "$out"; mkdir -p "$out"
cat >"$out/script.txt" <<EOF
wait 700
state $out/start.json
wait 1500
tap btnPlay
wait 700
tap btnNext
wait 300
tap btnNext
wait 300
tap btnNext
wait 300
state $out/paged.json
tap btnBack
wait 300
tap btnCon1/btn1
tap btnCon1/btn2
wait 300
state $out/recited.json
wait 1500
EOF
PULSE_SERVER="unix:$out/no-sound-server" "$app" -platform "${QT_QPA_PLATFORM:-offscreen}" --no-open \
    --settings-dir "$out/settings" --script "$out/script.txt" >"$out/log" 2>&1 &
pid=$!
fail=0
check() { # what, then the command that must succeed
  what="$1"; shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fail=1; fi
}
appears() { # a file the app writes, within 10 s
  tries=0
  while [ ! -f "$1" ] && [ "$tries" -lt 200 ]; do sleep 0.05; tries=$((tries + 1)); done
  [ -f "$1" ]
}
sound_libraries() {
  grep -qE 'libQt6Multimedia|libpulse' "/proc/$pid/maps"
}
decoders() {
  grep -q 'tarvelo_soundcodecs' "/proc/$pid/maps" && grep -q 'libopusfile' "/proc/$pid/maps"
}
no_sound_libraries() {
  ! grep -qE 'libQt6Multimedia|libpulse|tarvelo_soundcodecs|libopus|libsndfile|libsoxr|libSoundTouch|libmpg123|libFLAC|libvorbis|libmp3lame' "/proc/$pid/maps"
}
check "the start screen shows" appears "$out/start.json"
check "no sound library loaded at the start screen" no_sound_libraries
check "the book paged" appears "$out/paged.json"
check "no sound library loaded while paging" no_sound_libraries
check "no database library loaded while paging" sh -c "! grep -qE 'libQt6Sql|tarvelo_timingdb' /proc/$pid/maps"
check "a verse recited" appears "$out/recited.json"
check "the sound libraries loaded with the first recitation" sound_libraries
check "the decoders loaded with the first recitation" decoders
check "the script runs to its end" wait "$pid"
exit $fail
