#!/bin/sh
# Rebuilds the text, the book plan, the pages' text sizes, the cue table, the
# tajweed rules and the more-apps lists of the content pack. The npm install
# is the only step that needs the network; "build.sh --deps" runs only that
# step. The planner and the text sizes read the app's Quran font from its
# Debian package (tools/install-deps.sh).
set -eu
cd "$(dirname "$0")"

# npm ci when an installed package is missing or not the locked version.
if ! node -e '
  const lock = require("./package-lock.json").packages;
  const ok = Object.keys(require("./package.json").dependencies)
    .every((name) => require(`./node_modules/${name}/package.json`).version === lock[`node_modules/${name}`].version);
  process.exit(ok ? 0 : 1)' 2>/dev/null; then
  npm ci --no-audit --no-fund
fi
[ "${1:-}" = "--deps" ] && exit 0

node extract-text.mjs
node extract-meanings.mjs
node plan-book.mjs
node write-binary-pack.mjs
node write-text-sizes.mjs
node write-rules.mjs
node write-self-advert.mjs
echo "Rebuild the recordings next if the cue table changed: tools/content/audio/build-recordings.sh"
