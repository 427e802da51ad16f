#!/bin/sh
# Runs the paper scripts through the app and compares their pictures.
# Usage: run-papers.sh APP OUTDIR THEMES_JSON CHECKER SCRIPT...
set -eu
app="$1"; out="$2"; themes="$3"; checker="$4"; shift 4
"$(dirname "$0")/../run-e2e.sh" "$app" "$out" "$@"
python3 "$checker" "$themes" "$out"
