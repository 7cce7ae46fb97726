#!/usr/bin/env bash
# The start as a player meets it, headless and, when a display exists, in the window:
# - the time from the process's start to the moment from which the home screen takes a tap, frames in
#   real time, timed from this script's clock just before the game starts (the game's own figure, from
#   the kernel's 10 ms start-time ticks, follows in brackets); the first run of each is a new player
#   (an empty data folder), the others a returning one;
# - the memory held at home after 300 frames: peak (VmHWM) and current (VmRSS) resident size.
#   scripts/start_figures.sh [RUNS]       (default 5; uses build/release/kestro, building it if missing)
# KESTRO_BIN names another binary.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
bin=${KESTRO_BIN:-build/release/kestro}
if [ ! -x "$bin" ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release -j 3 --target kestro >/dev/null
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# game LABEL [options...]: one run with the start-up report; its standard output.
game() {
  local label=$1
  shift
  "$bin" "$@" --startup-report --data-dir "$tmp/data-$label" 2>"$tmp/err" || {
    echo "$label: the game failed:" >&2
    cat "$tmp/err" >&2
    return 1
  }
}

# time_runs LABEL [options...]: one line per run, then the median of the returning player's runs.
time_runs() {
  local label=$1 times=() out own at start t who
  rm -rf "$tmp/data-$label"
  for ((i = 1; i <= runs; i++)); do
    start=$(date +%s.%N)
    out=$(game "$@" --realtime --frames 150)
    own=$(sed -n 's/^first tap on home accepted \([0-9.]*\) s.*/\1/p' <<<"$out")
    at=$(sed -n 's/^first tap on home accepted .* at \([0-9.]*\) s Unix time.*/\1/p' <<<"$out")
    if [ -z "$own" ] || [ -z "$at" ]; then
      echo "$label run $i: home took no tap"
      continue
    fi
    t=$(awk -v a="$at" -v s="$start" 'BEGIN {printf "%.3f", a - s}')
    who="returning player"
    [ "$i" -eq 1 ] && who="new player"
    printf '%-9s run %d (%s): %s s to the first tap on home (%s s)\n' "$label" "$i" "$who" "$t" "$own"
    [ "$i" -gt 1 ] && times+=("$t")
  done
  if [ ${#times[@]} -gt 0 ]; then
    printf '%-9s median of the returning player: %s s\n' "$label" \
      "$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')"
  fi
}

# memory LABEL [options...]: after the runs above, so the store exists (a returning player).
memory() {
  local label=$1
  printf '%-9s at home after 300 frames, %s\n' "$label" "$(game "$@" --frames 300 | grep '^memory:')"
}

time_runs headless --headless
memory headless --headless
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  time_runs window
  memory window --realtime
else
  echo "window: skipped (no display; under Xvfb: xvfb-run scripts/start_figures.sh)"
fi
