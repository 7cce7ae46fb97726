#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, runs every test, then runs each
# fuzz target for 20 seconds when clang is installed (a crash fails the run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/asan
# Sanitized compiles of the test files take up to 2 GB each: keep the jobs within memory.
mem_gb=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo)
jobs=$(nproc)
if [ $((mem_gb / 2)) -lt "$jobs" ]; then jobs=$((mem_gb / 2)); fi
if [ "$jobs" -lt 1 ]; then jobs=1; fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTRO_SANITIZE=ON -DKESTRO_BENCH=OFF
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
if command -v clang++ >/dev/null; then
  FUZZ_JOBS=$jobs scripts/fuzz.sh 20
else
  echo "test: clang++ not installed, fuzz targets skipped"
fi
