#!/bin/sh
# An executable with none of its plugins where it looks for them (a copy
# outside the build tree: it must not find the build's plugins either) still
# recites: a tapped verse's track runs silently on the clock, the log says
# once why, and the script runs to its end.
# Usage: without-plugins.sh APP OUT
set -eu
app="$1"; out="$2"
rm -rf "$out"; mkdir -p "$out"
# Outside the build tree, where a program of it would find the plugins.
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
cp "$app" "$bin/tarvelo"
cat >"$out/script.txt" <<EOF2
wait 700
tap btnPlay
wait 700
tap btnCon1/btn1
tap btnCon1/btn2
wait 1500
state $out/recited.json
EOF2
fail=0
check() { # what, then the command that must succeed
  what="$1"; shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fail=1; fi
}
check "the script runs to its end" sh -c "'$bin/tarvelo' -platform '${QT_QPA_PLATFORM:-offscreen}' --no-open \
    --settings-dir '$out/settings' --script '$out/script.txt' >'$out/log' 2>&1"
check "no sound codecs plugin, said once" \
    sh -c "[ \$(grep -c 'no sound codecs plugin.*recordings cannot be decoded' '$out/log') -eq 1 ]"
check "the verse's track ran on without sound" \
    sh -c "grep -q 'the track runs silently' '$out/log' && grep -q '\"running\": *true' '$out/recited.json'"
exit $fail
