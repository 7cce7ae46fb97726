#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
# Without a display the game says so once and runs offscreen until Ctrl-C; it names the options that
# take a screenshot or run headless instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/release
if [ ! -f "$build/build.ninja" ]; then
  echo "run.sh: the first build takes a few minutes; later ones only rebuild what changed"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$(nproc)" --target kestro
exec "$build/kestro" "$@"
