#!/bin/sh
# The media controls name the chosen reciter: a reciter is taken in from the
# test recordings, the app's script chooses it and taps a verse, and a real
# MPRIS client (playerctl) on the private session bus that dbus-run-session
# gives this script reads the artist, then stops the recitation.
# Usage: dbus-run-session -- mpris-reciter.sh APP OUTDIR VERSES APPSCRIPT
set -eu
app=$1; out=$2; verses=$3; script=$4
rm -rf "$out"; mkdir -p "$out/settings"; cd "$out"
"$app" -platform "${QT_QPA_PLATFORM:-offscreen}" --import-reciter "$verses" --reciter-name "Test Qari" \
    --settings-dir "$out/settings" >"$out/import.log" 2>&1 || { cat "$out/import.log"; exit 1; }
"$app" -platform "${QT_QPA_PLATFORM:-offscreen}" --settings-dir "$out/settings" --no-open --script "$script" \
    >"$out/app.log" 2>&1 &
pid=$!
fail() {
  echo "FAIL: $1"; kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  grep -v "^qt\.\|^tarvelo\.recitation\|OpenType" "$out/app.log" | tail -8; exit 1
}
player() { playerctl --player=tarvelo "$@" 2>/dev/null || true; }
i=0
until [ "$(player status)" = "Playing" ]; do
  i=$((i + 1)); [ "$i" -lt 600 ] || fail "never playing"; sleep 0.1
done
[ "$(player metadata xesam:artist)" = "Test Qari" ] || fail "artist is '$(player metadata xesam:artist)'"
player stop
wait "$pid" || fail "the app's script failed"
echo "media controls: the reciter is the artist"
