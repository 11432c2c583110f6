#!/usr/bin/env bash
# bot.sh GAME SCRATCH: the player bot plays a fresh game for two minutes of game time: it exits 0,
# every line it prints is one JSON object, it gets through the start (a pet at work) and buys an egg,
# and the last line is the summary, with the gaps per phase. It refuses a data folder that already holds a game.
set -uo pipefail
game="$1"; scratch="$2"
rm -rf "$scratch"; mkdir -p "$scratch/used"
fail() { echo "bot: $*"; exit 1; }

out="$("$game" --headless --bot 2 --seed 3 --data-dir "$scratch/fresh" 2>"$scratch/stderr")"; rc=$?
echo "$out"
[ "$rc" -eq 0 ] || fail "exited $rc: $(tail -5 "$scratch/stderr")"
while IFS= read -r line; do
  case "$line" in '{"'*'}') ;; *) fail "not a JSON line: $line" ;; esac
done <<< "$out"
for event in tutorialDone firstPet firstEgg; do
  grep -q "\"event\":\"$event\"" <<< "$out" || fail "no $event milestone in 2 minutes"
done
tail -1 <<< "$out" | grep -q '"event":"summary"' || fail "the last line is not the summary"
# The gaps per phase that bench/bot_run.sh tabulates: the first section's phase is there.
for key in buyGaps waits; do
  tail -1 <<< "$out" | grep -q "\"$key\":{\"1\":[0-9.]*" || fail "no $key for the first phase in the summary"
done
[ -s "$scratch/fresh/loc_gd_v2_3.dat" ] || fail "no save written"

touch "$scratch/used/prefs.json"
msg="$("$game" --headless --bot 1 --data-dir "$scratch/used" 2>&1)"; rc=$?
[ "$rc" -eq 2 ] || fail "a used data folder: exit $rc, expected 2"
case "$msg" in *"is not empty"*) ;; *) fail "a used data folder: '$msg'" ;; esac
echo "bot: ok"
