#!/bin/sh
# Grabs every page of the shipped book through the app's driver and lays the
# chosen ones side by side: page-sheet.sh APP OUT.png [PAGE...]
# (default pages: a chapter's first page, full pages, the contents, the end).
# The window shows the stage at twice the scale of a 450 × 800 window.
set -eu
app="$1"; out="$2"; shift 2
pages="${*:-1 3 27 110 120 126}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")" && pwd)

{
  echo "wait 700"; echo "tap btnPlay"; echo "wait 700"; echo "grab $work/p1.png"
  n=2
  while [ $n -le 126 ]; do
    echo "tap btnNext"; echo "wait 50"; echo "grab $work/p$n.png"; n=$((n + 1))
  done
} > "$work/grab.txt"
QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
  "$app" --virtual-time --settings-dir "$work/settings" --script "$work/grab.txt" > /dev/null 2>&1

g++ -std=c++17 -O2 -fPIC "$here/contactsheet.cpp" -o "$work/contactsheet" $(pkg-config --cflags --libs Qt6Gui)
files=""
for p in $pages; do files="$files $work/p$p.png"; done
# shellcheck disable=SC2086
QT_QPA_PLATFORM=offscreen "$work/contactsheet" "$out" 3 400 $files
[ -n "${KEEP_GRABS:-}" ] && cp "$work"/p*.png "$KEEP_GRABS"/
echo "$out"
