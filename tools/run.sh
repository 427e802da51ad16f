#!/bin/sh
# Installs what Tarvelo needs, builds it and opens it in a window.
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec ./build/release/tarvelo "$@"
