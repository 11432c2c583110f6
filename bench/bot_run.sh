#!/usr/bin/env bash
# bot_run.sh [GAME] [MINUTES] [SEEDS...]: the player bot plays three fresh games (seeds 1 2 3 unless
# given) for MINUTES of game time each (default 120), in parallel, and prints a table of the time
# (minutes of game time) each milestone was reached per seed, then the longest stretches without a
# purchase per phase. The full JSON lines of each run are kept in bot_run.<seed>.jsonl in the current
# folder. CONTENT=DIR plays another content folder (for trying balance changes without a rebuild).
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
# The longest stretches per phase (sections open when the stretch began): between two purchases /
# with nothing the bot wants affordable, in seconds.
phases=$(for s in "${seeds[@]}"; do tail -1 "bot_run.$s.jsonl" | grep -o '"buyGaps":{[^}]*}' | grep -o '"[0-9]*":' | tr -d '":'; done | sort -n | uniq)
for p in $phases; do
  printf '%-13s' "gap, $p open"
  for s in "${seeds[@]}"; do
    last=$(tail -1 "bot_run.$s.jsonl")
    b=$(grep -o '"buyGaps":{[^}]*}' <<< "$last" | grep -o "\"$p\":[0-9.]*" | cut -d: -f2)
    w=$(grep -o '"waits":{[^}]*}' <<< "$last" | grep -o "\"$p\":[0-9.]*" | cut -d: -f2)
    printf '%10s' "$(printf '%.0f/%.0f' "${b:-0}" "${w:-0}")"
  done
  printf '\n'
done
printf '%-13s' "longest gap"
for s in "${seeds[@]}"; do
  g=$(tail -1 "bot_run.$s.jsonl" | grep -o '"longestBuyGap":[0-9.]*' | cut -d: -f2)
  w=$(tail -1 "bot_run.$s.jsonl" | grep -o '"longestWait":[0-9.]*' | cut -d: -f2)
  printf '%10s' "$(printf '%.0f/%.0f' "${g:-0}" "${w:-0}")"
done
printf '\n(minutes of game time; gaps: seconds between two purchases / with nothing wanted affordable,\n by the number of sections open when the stretch began)\n'
exit $status
