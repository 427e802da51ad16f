#!/bin/sh
# Installs every Debian package that building, running and testing Tarvelo needs.
# Safe to run again: apt skips what is already there. Runs as root or through sudo.
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-multimedia-dev qt6-qpa-plugins
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qttest
  libopusfile-dev libopus-dev libogg-dev opus-tools
  libsoundtouch-dev
  libsndfile1-dev libsoxr-dev libqt6sql6-sqlite lame qml6-module-qtquick-dialogs
  dbus dbus-bin playerctl
  libbenchmark-dev
  fonts-hosny-amiri fonts-noto-core python3-fonttools libharfbuzz-dev
  espeak-ng sox libsox-fmt-mp3 mpg123
  xvfb xauth pulseaudio pulseaudio-utils libpulse-dev
  at-spi2-core python3-pyatspi xdotool x11-apps dbus-daemon dbus-bin
  dpkg-dev librsvg2-bin desktop-file-utils appstream lintian help2man
  clang libclang-rt-14-dev lld valgrind gdb
"

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done

# The content tools run on Node.js; a machine that already has node (with its own npm) keeps it.
command -v node >/dev/null 2>&1 || missing="$missing nodejs npm"

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  # shellcheck disable=SC2086
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
else
  echo "All build and test packages are installed."
fi
