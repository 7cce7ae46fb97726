#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRO_BENCH=ON
cmake --build "$build" -j "$(nproc)"
for b in "$build"/bench_*; do [ -x "$b" ] && "$b" "$@"; done
