#!/usr/bin/env bash
# The reference world's frame: bench_world's timings, heap allocations and draw calls, then the
# instructions of one frame's simulation (everything but the renderer) counted by callgrind.
#   bench/reference_world.sh [BUILD_DIR]     default build/release
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build/release}"
BIN="$BUILD/bench/bench_world"
[ -x "$BIN" ] || { echo "no $BIN: build the benchmarks first" >&2; exit 2; }

"$BIN" --benchmark_counters_tabular=true

command -v valgrind >/dev/null || { echo "valgrind not found: no instruction count" >&2; exit 0; }
FRAMES=600
OUT=$(mktemp /tmp/shardpaws-callgrind-XXXXXX)
trap 'rm -f "$OUT"' EXIT
# Counting starts switched off; the bench switches it on for each timed frame and off around the
# renderer's hook.
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$OUT" \
    "$BIN" --benchmark_filter='BM_ReferenceWorldFrame/6/50/' >/dev/null 2>"$OUT.log" || { cat "$OUT.log" >&2; exit 1; }
IR=$(grep -E '^summary:|^totals:' "$OUT" | head -1 | awk '{print $2}')
rm -f "$OUT.log"
echo "callgrind: $IR instructions in $FRAMES simulated frames of the reference world (6 pets, 50 pickups):" \
     "$((IR / FRAMES)) per frame"
