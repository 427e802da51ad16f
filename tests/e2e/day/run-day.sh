#!/bin/sh
# A new user's day in a real window: starts an X server of its own (Xvfb) on
# a free display, runs the day's two scripts (the second is the next start,
# on the same settings folder) through the end-to-end runner on the xcb
# platform, and stops the server again.
# Usage: run-day.sh APP OUTDIR
set -eu
app=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is missing: run tools/install-deps.sh" >&2; exit 1; }

# The first display number that no running server holds; another test may
# take the same one at the same moment, so a server that does not come up
# moves on to the next number.
server=""
display=""
for n in $(seq 90 160); do
  [ -e "/tmp/.X$n-lock" ] && continue
  [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
  server=$!
  tries=0
  while [ $tries -lt 100 ] && kill -0 "$server" 2>/dev/null && [ ! -e "/tmp/.X11-unix/X$n" ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  if kill -0 "$server" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
    display=":$n"
    break
  fi
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  server=""
done
[ -n "$display" ] || { echo "no X display could be started" >&2; exit 1; }
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT INT TERM

export DISPLAY="$display" QT_QPA_PLATFORM=xcb
# Sharing saves its picture in the user's pictures folder: the day's home is
# a folder of its own, beside its output.
export HOME="$out.home"
rm -rf "$HOME"
mkdir -p "$HOME"
echo "== X server on $DISPLAY"
"$here/../run-e2e.sh" "$app" "$out" "$here/day-1-first-run.txt" "$here/day-2-next-run.txt"
echo "== screenshots in $out"
