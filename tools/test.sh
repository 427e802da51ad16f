#!/bin/sh
# Installs what Tarvelo needs, builds it with its tests and runs the whole
# suite. Exits non-zero when anything fails.
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh
# The content tools' own packages, for the content checks.
./tools/content/build.sh --deps
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
# A sound server with a null sink, so that one test plays through a real device.
if [ -x tools/start-test-audio.sh ]; then
  . tools/start-test-audio.sh
fi
ctest --preset dev -j "$(nproc)"
