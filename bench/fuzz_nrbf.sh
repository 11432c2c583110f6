#!/usr/bin/env bash
# Fuzzes the save reader with libFuzzer (clang, AddressSanitizer and UndefinedBehaviorSanitizer).
#   bench/fuzz_nrbf.sh [SECONDS] [JOBS]          defaults: 60 seconds, 1 job
#   RUNS=N bench/fuzz_nrbf.sh 0 [JOBS]           N executions in all, split over the jobs
# Builds outside the CMake build (which uses g++), in build/fuzz_nrbf/; the corpus grows there
# between runs. A crash, leak or hang leaves its input as build/fuzz_nrbf/crash-* (leak-*,
# timeout-*). With JOBS > 1 every worker logs to fuzz-nrbf-J.log and the executions, rate and
# failures of all of them are summed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
SECS="${1:-60}"
JOBS="${2:-1}"
RUNS="${RUNS:-0}"
OUT="${FUZZ_DIR:-build/fuzz_nrbf}"
mkdir -p "$OUT/corpus"
CXX="${CXX_FUZZ:-clang++}"
SRCS=(engine/serialization/*.cpp engine/serialization/detail/*.cpp
      game/progress/GameDataFormat.cpp game/progress/UpgradeModel.cpp)
FLAGS=(-std=c++20 -O1 -g -I. -Wall -Wextra)
"$CXX" "${FLAGS[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    bench/fuzz/fuzz_nrbf.cpp "${SRCS[@]}" -o "$OUT/fuzz_nrbf"
"$CXX" "${FLAGS[@]}" bench/fuzz/make_seeds.cpp "${SRCS[@]}" -o "$OUT/make_seeds"
"$OUT/make_seeds" "$OUT/corpus"
cd "$OUT"
ARGS=(-max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
if [ "$RUNS" -gt 0 ]; then ARGS+=(-runs=$(( RUNS / JOBS ))); else ARGS+=(-max_total_time="$SECS"); fi
if [ "$JOBS" -le 1 ]; then exec ./fuzz_nrbf "${ARGS[@]}" corpus; fi
# One worker per job, each with its own seed and log, all growing the same corpus.
rm -f fuzz-nrbf-*.log
start=$(date +%s)
pids=()
for j in $(seq 1 "$JOBS"); do
  ./fuzz_nrbf "${ARGS[@]}" -seed="$j" corpus > "fuzz-nrbf-$j.log" 2>&1 &
  pids+=($!)
done
rc=0
for p in "${pids[@]}"; do wait "$p" || rc=1; done
secs=$(( $(date +%s) - start ))
grep -h "stat::number_of_executed_units\|ERROR\|Test unit written" fuzz-nrbf-*.log |
  awk -v s="$secs" -v j="$JOBS" '/executed_units/ {n += $2; next} {print; bad++}
       END {printf "fuzz_nrbf: %d executions in total by %d jobs in %d s (%.0f exec/s), %d failures\n",
            n, j, s, (s > 0 ? n / s : 0), bad + 0}'
exit $rc
