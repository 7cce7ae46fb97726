#!/usr/bin/env bash
# Builds the match simulator in release mode and prints how the opponent ramp plays: per range of the
# player's match numbers, the player's win share, mean scores and five-of-a-kind first rolls, over
# simulated matches through the game's own code. Options go to the simulator, for example:
#   scripts/opponent_table.sh                              10,000 matches per row, the embedded ramp
#   scripts/opponent_table.sh --config my.json --seed 2    another remote-config document, another seed
#   scripts/opponent_table.sh --help
# Threads: --threads N (default up to 4). Builds with OPPONENT_TABLE_JOBS jobs (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/sim
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRO_BENCH=OFF -DKESTRO_TESTS=OFF \
  -DKESTRO_WINDOW=OFF >/dev/null
cmake --build "$build" -j "${OPPONENT_TABLE_JOBS:-3}" --target opponent_table >/dev/null
exec "$build/opponent_table" "$@"
