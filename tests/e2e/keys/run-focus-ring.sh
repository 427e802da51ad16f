#!/bin/sh
# Sees the focus ring as a sighted keyboard user does: on a private X display,
# the app is opened on each screen in each language, a real Tab is sent to its
# window, and the window's pixels before and after are compared. Ends the
# display and every app it started by their process ids.
# Usage: run-focus-ring.sh APP OUTDIR CHECK
set -eu
app="$1"; out="$2"; check="$3"
rm -rf "$out"; mkdir -p "$out/home"; chmod 700 "$out/home"
started=""
cleanup() {
    for pid in $started; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT INT TERM

# A display of its own.
. "$(dirname "$0")/../private-display.sh"
start_private_display "$out"
export HOME="$out/home" XDG_RUNTIME_DIR="$out/home"
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
# No sound server: nothing here is heard.
export PULSE_SERVER="unix:$out/no-sound-server"

/usr/bin/python3 "$check" --app "$app" --out "$out"
