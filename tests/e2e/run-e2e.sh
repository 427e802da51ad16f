#!/bin/sh
# Runs driver scripts one after another against the app, all sharing one fresh
# settings folder, so a later script sees what an earlier one saved (a restart).
# Usage: run-e2e.sh APP OUTDIR [--content DIR] [--real-time] [--platform-name N]
#                   [--seed-store FILE] [--today DATE] SCRIPT...
# --seed-store puts FILE in place as the settings store before the first script;
# --today runs every script as if the date were DATE (the review schedule).
set -eu
app="$1"; out="$2"; shift 2
content=""; timing="--virtual-time"; platform=""; seed=""; today=""
while [ $# -gt 0 ]; do
  case "$1" in
    --content) content="--content $2"; shift 2 ;;
    --real-time) timing=""; shift ;;
    --platform-name) platform="--platform-name $2"; shift 2 ;;
    --seed-store) seed="$2"; shift 2 ;;
    --today) today="--today $2"; shift 2 ;;
    *) break ;;
  esac
done
rm -rf "$out"; mkdir -p "$out/settings"
[ -n "$seed" ] && cp "$seed" "$out/settings/lumqen_android_free.json"
cd "$out"
for script in "$@"; do
  echo "== $(basename "$script")"
  # shellcheck disable=SC2086
  "$app" -platform "${QT_QPA_PLATFORM:-offscreen}" $timing $content $platform $today \
      --settings-dir "$out/settings" --no-open --script "$script"
done
