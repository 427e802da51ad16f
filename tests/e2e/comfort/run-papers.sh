#!/bin/sh
# Runs the paper scripts through the app, then the screens script once on
# each paper (each from a fresh start in a folder of its own, the store
# holding only the paper), and compares their pictures.
# Usage: run-papers.sh APP OUTDIR THEMES_JSON CHECKER SCREENS_SCRIPT SCRIPT...
set -eu
app="$1"; out="$2"; themes="$3"; checker="$4"; screens="$5"; shift 5
"$(dirname "$0")/../run-e2e.sh" "$app" "$out" "$@"
for paper in day sepia night; do
  echo "== $(basename "$screens") on $paper"
  mkdir -p "$out/$paper/settings"
  printf '{"theme": "%s"}\n' "$paper" > "$out/$paper/settings/lumqen_android_free.json"
  (cd "$out/$paper" && "$app" -platform "${QT_QPA_PLATFORM:-offscreen}" --virtual-time \
      --settings-dir "$out/$paper/settings" --no-open --script "$screens")
done
python3 "$checker" "$themes" "$out"
