#!/usr/bin/env bash
# Fuzzes the content loader with libFuzzer (clang, AddressSanitizer and UndefinedBehaviorSanitizer):
# each input replaces one shipped content file, and the whole content is loaded and checked with it.
#   bench/fuzz_content.sh [RUNS] [JOBS]      defaults: 100000 executions, 1 job (RUNS 0: until stopped)
# Builds with clang in build/fuzz/ (SHARDPAWS_FUZZ=ON); the corpus grows in build/fuzz/content-corpus
# (cut down to the inputs that add coverage when it holds over MINIMISE_OVER files, 2000 by
# default), seeded with every shipped file (build/fuzz/content-seeds, rewritten each run). A crash, leak or hang leaves its input as build/fuzz/crash-* etc.
# With JOBS > 1 the runs are split over that many workers, each with its own share, and their
# executions, rate and failures are summed at the end. TIME=SECONDS also stops every worker after
# that long (whichever comes first).
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS="${1:-100000}"
JOBS="${2:-1}"
OUT="${FUZZ_DIR:-build/fuzz}"
LAUNCH=()
command -v ccache >/dev/null && LAUNCH=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$OUT" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DSHARDPAWS_FUZZ=ON -DSHARDPAWS_TESTS=OFF -DSHARDPAWS_BENCH=OFF "${LAUNCH[@]}" >/dev/null
cmake --build "$OUT" --target fuzz_content -j"$(nproc)" >/dev/null
CORPUS="$OUT/content-corpus"
# The seeds: every shipped file. The fuzzer picks the file by the first byte, in the byte order of
# the names (as a sorted map).
SEEDS="$OUT/content-seeds"
rm -rf "$SEEDS"; mkdir -p "$SEEDS" "$CORPUS"
i=0
while IFS= read -r name; do
  { printf "\\$(printf '%03o' "$i")"; cat "content/$name.json"; } > "$SEEDS/seed-$i"
  i=$((i + 1))
done < <(cd content && find . -name '*.json' | sed 's|^\./||; s|\.json$||' | LC_ALL=C sort)
largest=$(find content -name '*.json' -printf '%s\n' | sort -n | tail -1)
# Inputs a little longer than the largest shipped file (the fuzzer's speed falls with the length of
# its inputs); the frequency weighting of the entropic scheduler costs more than it finds here, and
# short allocation stacks keep AddressSanitizer's bookkeeping cheap.
ARGS=(-max_len=$(( largest + largest / 8 )) -timeout=10 -rss_limit_mb=2048 -entropic=0 -print_final_stats=1)
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=3}"
# A corpus grown by earlier runs is first cut down to the inputs that add coverage (with the
# seeds), so that every worker starts from a few small inputs instead of thousands.
if [ "$(find "$CORPUS" -type f | wc -l)" -gt "${MINIMISE_OVER:-2000}" ]; then
  rm -rf "$CORPUS.min"; mkdir -p "$CORPUS.min"
  "$OUT/bench/fuzz/fuzz_content" -merge=1 "${ARGS[@]}" "$CORPUS.min" "$SEEDS" "$CORPUS" > "$OUT/content-merge.log" 2>&1 &&
    { rm -rf "$CORPUS"; mv "$CORPUS.min" "$CORPUS"; }
fi
[ -n "${TIME:-}" ] && ARGS+=(-max_total_time="$TIME")
cd "$OUT"
CORPUS=$(basename "$CORPUS"); SEEDS=$(basename "$SEEDS")
if [ "$JOBS" -gt 1 ]; then
  per=$(( RUNS / JOBS ))
  rm -f fuzz-content-*.log
  start=$(date +%s)
  pids=()
  for j in $(seq 1 "$JOBS"); do
    ./bench/fuzz/fuzz_content "${ARGS[@]}" -runs="$per" -seed="$j" "$CORPUS" "$SEEDS" > "fuzz-content-$j.log" 2>&1 &
    pids+=($!)
  done
  rc=0
  for p in "${pids[@]}"; do wait "$p" || rc=1; done
  secs=$(( $(date +%s) - start ))
  grep -h "stat::number_of_executed_units\|ERROR\|Test unit written" fuzz-content-*.log |
    awk -v s="$secs" -v j="$JOBS" '/executed_units/ {n += $2; next} {print; bad++}
         END {printf "fuzz_content: %d executions in total by %d jobs in %d s (%.0f exec/s), %d failures\n",
              n, j, s, (s > 0 ? n / s : 0), bad + 0}'
  exit $rc
fi
exec ./bench/fuzz/fuzz_content "${ARGS[@]}" -runs="$RUNS" "$CORPUS" "$SEEDS"
