#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on every library) and runs each
# for the seconds asked, or only the one named:
#   scripts/fuzz.sh 600                 every target, ten minutes each
#   scripts/fuzz.sh 120 saved_match     one target
# New inputs go to build/fuzz/corpus/<target>/, crashes to build/fuzz/artifacts/<target>/; the seeds in
# fuzz/corpus/ are only read. Exits 1 when any target found a crash, naming it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
only=${2:-}
build=build/fuzz
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi
jobs=${FUZZ_JOBS:-3}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRO_FUZZ=ON \
  -DKESTRO_TESTS=OFF -DKESTRO_BENCH=OFF >/dev/null
targets=()
for dir in fuzz/corpus/*/; do
  name=$(basename "$dir")
  if [ -z "$only" ] || [ "$name" = "$only" ]; then targets+=("$name"); fi
done
if ((${#targets[@]} == 0)); then
  echo "fuzz: no target named '$only' (see fuzz/corpus/)" >&2
  exit 2
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for name in "${targets[@]}"; do
  mkdir -p "$build/corpus/$name" "$build/artifacts/$name"
  echo "fuzz: $name for ${seconds}s"
  # stdout carries the game's own log lines; libFuzzer reports on stderr.
  if ! "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=25 -close_fd_mask=1 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$name/" "$build/corpus/$name" "fuzz/corpus/$name" \
      >"$build/$name.log" 2>&1; then
    failed+=("$name")
    tail -n 60 "$build/$name.log" >&2
  fi
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/$name.log" | sort -u | sed "s/^/fuzz: $name /" || true
done
if ((${#failed[@]})); then
  echo "fuzz: crashes in ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds}s each without a crash"
