#!/usr/bin/env bash
# Fuzzes the save reader with libFuzzer (clang, AddressSanitizer and UndefinedBehaviorSanitizer).
#   bench/fuzz_nrbf.sh [SECONDS] [JOBS]     defaults: 60 seconds, 1 job
# Builds outside the CMake build (which uses g++), in build/fuzz_nrbf/; the corpus grows there
# between runs. A crash leaves its input as build/fuzz_nrbf/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
SECS="${1:-60}"
JOBS="${2:-1}"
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
if [ "$JOBS" -gt 1 ]; then
  exec ./fuzz_nrbf -max_total_time="$SECS" -max_len=65536 -jobs="$JOBS" -workers="$JOBS" corpus
else
  exec ./fuzz_nrbf -max_total_time="$SECS" -max_len=65536 -print_final_stats=1 corpus
fi
