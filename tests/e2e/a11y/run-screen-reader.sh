#!/bin/sh
# Reads the app through the accessibility bus a screen reader uses. Starts a
# private X display, a private session bus and the AT-SPI bus on it, runs the
# app (driven to page 3 by its script) and the tree check side by side, and
# ends every service it started by its process id.
# Usage: run-screen-reader.sh APP OUTDIR SCRIPT CHECK BOOK
set -eu
app="$1"; out="$2"; script="$3"; check="$4"; book="$5"
rm -rf "$out"; mkdir -p "$out/settings" "$out/home"; chmod 700 "$out/home"
started=""

# Every process this run started, and what they started in turn, newest first.
descendants() {
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        descendants "$child"
        echo "$child"
    done
}
cleanup() {
    for pid in $started; do
        for child in $(descendants "$pid"); do kill "$child" 2>/dev/null || true; done
        kill "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT INT TERM

# A display of its own.
. "$(dirname "$0")/../private-display.sh"
start_private_display "$out"

# A session bus of its own; it prints its address, then its pid.
dbus-daemon --session --fork --print-address=1 --print-pid=1 >"$out/bus" 2>"$out/bus.log"
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$out/bus")
started="$(sed -n 2p "$out/bus") $started"
export DBUS_SESSION_BUS_ADDRESS

# The accessibility bus and its registry, on that session bus.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$out/atspi.log" 2>&1 &
started="$! $started"
tries=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    tries=$((tries + 1)); [ "$tries" -lt 100 ] || { echo "the AT-SPI bus did not start" >&2; exit 1; }
    sleep 0.1
done

export HOME="$out/home" XDG_RUNTIME_DIR="$out/home"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
# No sound server: recitation sounds on the null output.
export PULSE_SERVER="unix:$out/no-sound-server"

cd "$out"
"$app" --settings-dir "$out/settings" --no-open --script "$script" >"$out/app.log" 2>&1 &
app_pid=$!
started="$app_pid $started"

status=0
/usr/bin/python3 "$check" --book "$book" --app-pid "$app_pid" --state "$out/reciting.json" || status=$?
wait "$app_pid" || { echo "the app's script failed:" >&2; cat "$out/app.log" >&2; status=1; }
exit "$status"
