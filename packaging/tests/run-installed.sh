#!/bin/sh
# Runs an installed tree's executable through a driver script the way a user
# starts it: no settings option, a home of its own whose XDG folders have
# other names than the defaults, and a working folder of its own. Then checks
# that the settings went to the app-data folder, the shared picture to the
# pictures folder, and that nothing was written beside the executable or in
# the working folder.
# Usage: run-installed.sh ROOT OUT SCRIPT
set -eu
root="$1"; out="$2"; script="$3"
app="$root/usr/bin/tarvelo"
rm -rf "$out"; mkdir -p "$out/home/.config" "$out/work"
export HOME="$out/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/data" XDG_CACHE_HOME="$HOME/cache"
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
fail=0
check() { # what, then the command that must succeed
  what="$1"; shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fail=1; fi
}

version=$("$app" --version)
check "--version of the installed executable ($version)" sh -c "echo '$version' | grep -Eq '^tarvelo [0-9]+\.[0-9]+\.[0-9]+$'"

touch "$out/before"
sleep 1
cd "$out/work"
check "the script runs to its end" "$app" -platform "${QT_QPA_PLATFORM:-offscreen}" --virtual-time --no-open --script "$script"

check "settings in the app-data folder" sh -c "ls '$XDG_DATA_HOME'/tarvelo/tarvelo/*.json"
check "the picture in the pictures folder" sh -c "ls '$HOME'/Bilder/Tarvelo-*.png"
# In real time a verse loads the audio device and sound codecs plugins from
# where they were installed; with no sound server to be found it then finds no device, and
# the script checks that the user is told.
check "a verse recited with no sound server, and the user told so" \
    env PULSE_SERVER="unix:$out/no-sound-server" sh -c '"$0" -platform "$1" --no-open --script "$2" >"$3" 2>&1' \
    "$app" "${QT_QPA_PLATFORM:-offscreen}" "$(dirname "$script")/installed-recital.txt" "$out/recital.log"
check "the audio device plugin found beside the installed executable" \
    sh -c "grep -q 'no sound device:' '$out/recital.log' && ! grep -q 'no sound device plugin' '$out/recital.log'"
check "the sound codecs plugin found beside the installed executable" \
    sh -c "! grep -q 'cannot be decoded\|no recording at' '$out/recital.log'"

written=$(find "$root" "$out/work" -newer "$out/before")
check "nothing written beside the executable or in the working folder" test -z "$written"
[ -z "$written" ] || echo "$written"
exit $fail
