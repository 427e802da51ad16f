#!/bin/sh
# Builds content/recitation/audio/*.opus and content/recitation/manifest.json:
# the placeholder voice (espeak-ng) for every track of content/recitation/cues.tsv,
# paced to the cue table and checked by decoding it back.
# Options (all optional): --book FILE --cues FILE --out RECITATION_DIR --jobs N --bitrate KBPS
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for tool in node espeak-ng sox soxi opusenc opusdec; do
  command -v "$tool" >/dev/null 2>&1 || { echo "build-recordings: $tool is missing; run tools/install-deps.sh" >&2; exit 1; }
done
exec node "$here/build-recordings.mjs" "$@"
