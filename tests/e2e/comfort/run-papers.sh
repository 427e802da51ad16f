#!/bin/sh
# Runs the paper scripts through the app, then on each paper the screens
# script and, ten days on, the overdue script (each paper from a fresh start
# in a folder of its own, the store holding only the paper), and compares
# their pictures.
# Usage: run-papers.sh APP OUTDIR THEMES_JSON CHECKER SCREENS_SCRIPT OVERDUE_SCRIPT SCRIPT...
set -eu
app="$1"; out="$2"; themes="$3"; checker="$4"; screens="$5"; overdue="$6"; shift 6
"$(dirname "$0")/../run-e2e.sh" "$app" "$out" "$@"
for paper in day sepia night; do
  mkdir -p "$out/$paper/settings"
  printf '{"theme": "%s"}\n' "$paper" > "$out/$paper/settings/lumqen_android_free.json"
  for step in "$screens 2027-01-10" "$overdue 2027-01-20"; do
    script=${step% *}; today=${step##* }
    echo "== $(basename "$script") on $paper"
    (cd "$out/$paper" && "$app" -platform "${QT_QPA_PLATFORM:-offscreen}" --virtual-time --today "$today" \
        --settings-dir "$out/$paper/settings" --no-open --script "$script")
  done
done
python3 "$checker" "$themes" "$out"
