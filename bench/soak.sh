#!/usr/bin/env bash
# Soak run: the player bot plays a fresh game for MINUTES of game time under AddressSanitizer and
# UndefinedBehaviorSanitizer with the soak probe on (--probe), and the run is checked for
#   - no sanitizer report (address, leak or undefined-behaviour),
#   - the balance finite and >= 0 at every sample (one a second of game time),
#   - the save on disk valid at every minute, none moved aside, and the final save valid (savetool
#     check on a copy),
#   - resident memory flat: growth from the first minute to the end under 5 %,
# and prints the game's own live heap at minute 1 and the end (the probe's "heapKb": the sanitizer
# allocator's count of bytes in live allocations, or the C library's in a build without it).
# AddressSanitizer keeps recent frees in a quarantine (256 MB by default) to catch use after free;
# filling it took the first three minutes of play, so the resident memory grew by a quarter after
# minute 1 with the game's own heap flat. The soak keeps a quarantine of QUARANTINE_MB (default 16)
# that fills within the first minute and still holds the last few seconds' frees.
#   bench/soak.sh [MINUTES] [BUILD_DIR] [SEED]      defaults: 60 minutes, build/asan, seed 1
# The build folder is configured and built (the game and savetool) when its game is missing; a
# build folder that is not a sanitizer build runs the same checks (the memory figure is then the
# game's own, without the sanitizers' shadow memory and quarantine). LOG=DIR keeps the logs there
# (default: a new folder under /tmp). WALL_LIMIT=SECONDS stops the game after that much wall time
# (a slow machine): the figures then come from the minutes played. Prints the figures on one line at
# the end; exit 0 when every check held (a run stopped by WALL_LIMIT fails the exit check).
set -uo pipefail
cd "$(dirname "$0")/.."
MINUTES="${1:-60}"
BUILD="${2:-build/asan}"
SEED="${3:-1}"
GAME="$BUILD/app/shardpaws"
SAVETOOL="$BUILD/tools/savetool"
if [ ! -x "$GAME" ] || [ ! -x "$SAVETOOL" ]; then
  [ -f /work/ccenv.sh ] && . /work/ccenv.sh
  flags=(-DCMAKE_BUILD_TYPE=Debug -DSHARDPAWS_SANITIZE=ON)
  case "$BUILD" in *release*) flags=(-DCMAKE_BUILD_TYPE=Release) ;; esac
  cmake -S . -B "$BUILD" "${flags[@]}" > /dev/null && cmake --build "$BUILD" -j4 --target shardpaws savetool > /dev/null ||
    { echo "soak: the build in $BUILD failed"; exit 2; }
fi
LOG="${LOG:-$(mktemp -d /tmp/shardpaws-soak-XXXXXX)}"
mkdir -p "$LOG"
DATA="$LOG/data"
rm -rf "$DATA"
export SDL_AUDIODRIVER=dummy
# Every report is printed and the run goes on (undefined behaviour stops it: the build does not recover).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=0:quarantine_size_mb=${QUARANTINE_MB:-16}:log_path=$LOG/asan}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:log_path=$LOG/ubsan}"

echo "soak: $MINUTES minutes of play, seed $SEED, $GAME; logs in $LOG"
start=$(date +%s)
LIMIT=()
[ -n "${WALL_LIMIT:-}" ] && LIMIT=(timeout -s INT "$WALL_LIMIT")
"${LIMIT[@]}" "$GAME" --headless --bot "$MINUTES" --seed "$SEED" --probe --data-dir "$DATA" > "$LOG/out.jsonl" 2> "$LOG/err.log"
rc=$?
wall=$(( $(date +%s) - start ))

reports=$(cat "$LOG"/asan* "$LOG"/ubsan* "$LOG/err.log" 2>/dev/null |
          grep -c "ERROR: AddressSanitizer\|ERROR: LeakSanitizer\|runtime error:\|SUMMARY: UndefinedBehaviorSanitizer")
final="missing"
if [ -f "$DATA/loc_gd_v2_3.dat" ]; then
  cp "$DATA/loc_gd_v2_3.dat" "$LOG/final.dat"
  "$SAVETOOL" check "$LOG/final.dat" > /dev/null 2>&1 && final="valid" || final="invalid"
fi
# The probe's lines: one per minute, then the summary ("probe": "end", missing when the run was
# stopped); the summary's figures, else those of the last minute.
summary="$(grep '"probe":"end"' "$LOG/out.jsonl" | tail -1)"
[ -n "$summary" ] || summary="$(grep '"probe":[0-9]' "$LOG/out.jsonl" | tail -1)"
field() { printf '%s' "$summary" | grep -o "\"$1\":[^,}]*" | head -1 | cut -d: -f2- | tr -d '"'; }
minutes=$(field minutes); [ -n "$minutes" ] || minutes=$(field probe)
minmoney=$(field minMoney); bad=$(field badMoney); samples=$(field moneySamples)
checked=$(grep -c '"probe":[0-9]' "$LOG/out.jsonl"); valid=$(grep '"probe":[0-9]' "$LOG/out.jsonl" | grep -c '"save":"valid"')
aside=$(field movedAside); rss=$(field rssKb); heap=$(field heapKb)
rss1=$(grep '"probe":1,' "$LOG/out.jsonl" | grep -o '"rssKb":[0-9]*' | cut -d: -f2)
heap1=$(grep '"probe":1,' "$LOG/out.jsonl" | grep -o '"heapKb":[0-9]*' | cut -d: -f2)
peak=$(grep -o '"rssKb":[0-9]*' "$LOG/out.jsonl" | cut -d: -f2 | sort -n | tail -1)
pct() { awk -v a="${1:-0}" -v b="${2:-0}" 'BEGIN { if (a > 0) printf "%.1f", 100 * (b - a) / a; else print "?" }'; }
growth=$(pct "$rss1" "$rss")
heapgrowth=$(pct "$heap1" "$heap")
botend="$(grep '"event":"summary"' "$LOG/out.jsonl" | tail -1)"

echo "soak: wall ${wall} s, exit $rc, play ${minutes:-?} min, sanitizer reports $reports," \
     "balance min ${minmoney:-?} (${bad:-?} of ${samples:-?} samples not finite or < 0)," \
     "saves checked ${checked} valid ${valid} (moved aside ${aside:-?}, final save $final)," \
     "RSS minute 1 ${rss1:-?} kB, end ${rss:-?} kB, peak ${peak:-?} kB, growth ${growth} %," \
     "live heap minute 1 ${heap1:-?} kB, end ${heap:-?} kB, growth ${heapgrowth} %"
echo "soak: bot $botend"
ok=1
[ "$rc" -eq 0 ] || { echo "soak: FAIL: the game exited $rc (see $LOG/err.log)"; ok=0; }
[ "$reports" -eq 0 ] || { echo "soak: FAIL: $reports sanitizer reports (see $LOG)"; ok=0; }
[ "${bad:-1}" = 0 ] || { echo "soak: FAIL: the balance was not finite or below 0"; ok=0; }
[ "$checked" -gt 0 ] && [ "$checked" -eq "$valid" ] && [ "$final" = valid ] && [ "${aside:-1}" = 0 ] ||
  { echo "soak: FAIL: a save was not valid"; grep '"probe":' "$LOG/out.jsonl" | grep -v '"save":"valid"'; ok=0; }
awk -v g="$growth" 'BEGIN { exit !(g != "?" && g + 0 < 5) }' ||
  { echo "soak: FAIL: resident memory grew ${growth} % after the first minute"; ok=0; }
[ "$ok" -eq 1 ]
