#!/usr/bin/env bash
# bot_run.sh [GAME] [MINUTES] [SEEDS...]: the player bot plays three fresh games (seeds 1 2 3 unless
# given) for MINUTES of game time each (default 120), in parallel, and prints a table of the time
# (minutes of game time) each milestone was reached per seed. The full JSON lines of each run are
# kept in bot_run.<seed>.jsonl in the current folder. CONTENT=DIR plays another content folder (for
# trying balance changes without a rebuild).
set -uo pipefail
game="${1:-build/release/app/shardpaws}"
minutes="${2:-120}"
shift 2 2>/dev/null || shift $#
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
[ -x "$game" ] || { echo "bot_run: no game at $game (build build/release first)" >&2; exit 2; }

pids=()
for s in "${seeds[@]}"; do
  SDL_AUDIODRIVER=dummy "$game" --headless --bot "$minutes" --seed "$s" ${CONTENT:+--content "$CONTENT"} > "bot_run.$s.jsonl" 2> "bot_run.$s.log" &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done

events="tutorialDone firstPet firstEgg firstUpgrade firstSlot firstFuse section1 section2 section3 section4 section5 allSections"
printf '%-13s' "milestone"
for s in "${seeds[@]}"; do printf '%10s' "seed $s"; done
printf '\n'
for e in $events; do
  printf '%-13s' "$e"
  for s in "${seeds[@]}"; do
    t=$(grep -o "\"event\":\"$e\",\"t\":[0-9.]*\|\"t\":[0-9.]*,\"event\":\"$e\"" "bot_run.$s.jsonl" | grep -o '"t":[0-9.]*' | head -1 | cut -d: -f2)
    if [ -n "$t" ]; then printf '%10s' "$(awk "BEGIN{printf \"%.1f\", $t/60}")"; else printf '%10s' "-"; fi
  done
  printf '\n'
done
printf '%-13s' "longest gap"
for s in "${seeds[@]}"; do
  g=$(tail -1 "bot_run.$s.jsonl" | grep -o '"longestBuyGap":[0-9.]*' | cut -d: -f2)
  printf '%10s' "${g:--}s"
done
printf '\n(minutes of game time; longest gap: seconds between two purchases)\n'
exit $status
