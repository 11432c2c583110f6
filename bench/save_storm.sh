#!/usr/bin/env bash
# Kills the headless game with SIGKILL at a random moment of a storm of saves, again and again, and
# checks after every kill that a loadable save is there and that the money is not lost.
#   bench/save_storm.sh [RUNS] [BUILD_DIR]        defaults: 300 runs, build/release
# The storm pauses, resumes, loses and regains focus (each pause, resume and focus loss writes the
# save) and toggles the settings switches (each toggle writes prefs.json), in a loop. A first clean
# run (not counted) leaves the starting save; every run then starts from what the last kill left.
# Each run is killed at a random moment of its storm: up to 2 s after its first save reaches the
# disk (a game slow to start under load is not killed while it is still loading). After each kill
# the save must load and hold at least the money of the save the run started from (pets earn and
# nothing is spent, so the previous or the new progress passes and lost money does not).
# Prints runs, kills (and how many landed in the storm), loadable saves, saves with the money kept,
# leftover temporary files, time.
set -uo pipefail
cd "$(dirname "$0")/.."
RUNS="${1:-300}"
BUILD="${2:-build/release}"
GAME="$BUILD/app/shardpaws"
SAVETOOL="$BUILD/tools/savetool"
for f in "$GAME" "$SAVETOOL"; do
  [ -x "$f" ] || { echo "save_storm: $f is missing (build $BUILD first)"; exit 2; }
done
export SDL_AUDIODRIVER=dummy
WORK="$(mktemp -d /tmp/shardpaws-storm-XXXXXX)"
DATA="$WORK/data"
mkdir -p "$DATA"
trap 'rm -rf "$WORK"' EXIT

STORM="$WORK/storm.txt"
{
  echo "wait 1"
  for i in $(seq 1 2000); do
    echo "pause"; echo "frames 1"; echo "resume"; echo "frames 1"
    echo "focus false"; echo "frames 1"; echo "focus true"
    echo "tap SettingsButton"; echo "frames 2"
    echo "tap SoundSwitch"; echo "frames 1"; echo "tap VibrationSwitch"; echo "frames 1"
    echo "tap SettingsCloseButton"; echo "frames 2"
  done
} > "$STORM"
printf 'wait 1.5\nquit\n' > "$WORK/seed.txt"
# A returning player (past the first-run tutorial, one pet at work, some money), so the storm's taps
# reach the settings and are not held by the tutorial's guide.
printf '{"key_firstLaunch": {"i": 1}}' > "$DATA/prefs.json"
"$SAVETOOL" make "$DATA/loc_gd_v2_3.dat" <<'JSON' || { echo "save_storm: savetool make failed"; exit 1; }
{ "currentMoney": 1234, "totalEquippingSlotsUnlocked": 3,
  "storedPetDatas": [
    {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 1} ] }
JSON

money() { "$SAVETOOL" dump "$1" 2>/dev/null | sed -n 's/^  "currentMoney": \([-0-9.e+]*\),$/\1/p'; }

"$GAME" --headless --data-dir "$DATA" --seed 1 --script "$WORK/seed.txt" > "$WORK/seed.log" 2>&1 ||
  { echo "save_storm: the seeding run failed"; cat "$WORK/seed.log"; exit 1; }
START_MONEY="$(money "$DATA/loc_gd_v2_3.dat")"
[ -n "$START_MONEY" ] || { echo "save_storm: no starting save"; exit 1; }

kills=0 inStorm=0 loadable=0 kept=0 leftovers=0 exited=0 done=0
prev="$START_MONEY"
stamp() { stat -c %Y.%y "$DATA/loc_gd_v2_3.dat" 2>/dev/null; }
start=$(date +%s.%N)
for run in $(seq 1 "$RUNS"); do
  before="$(stamp)"
  "$GAME" --headless --data-dir "$DATA" --seed "$run" --script "$STORM" > "$WORK/run.log" 2>&1 &
  pid=$!
  # Wait (at most 20 s) for the storm's first save, then a random moment of the storm (0 to 2 s).
  for _ in $(seq 1 2000); do
    [ "$(stamp)" != "$before" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  [ "$(stamp)" != "$before" ] && saved=1 || saved=0
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", r / 32767 * 2 }')"
  if kill -KILL "$pid" 2>/dev/null; then
    kills=$((kills + 1)); inStorm=$((inStorm + saved))
  else
    exited=$((exited + 1))
  fi
  wait "$pid" 2>/dev/null
  done=$((done + 1))
  [ -e "$DATA/loc_gd_v2_3.dat.tmp" ] && leftovers=$((leftovers + 1))
  if "$SAVETOOL" check "$DATA/loc_gd_v2_3.dat" > /dev/null 2>&1; then
    loadable=$((loadable + 1))
    m="$(money "$DATA/loc_gd_v2_3.dat")"
    if awk -v m="$m" -v s="$prev" 'BEGIN { exit !(m + 0 >= s + 0) }'; then
      kept=$((kept + 1))
      prev="$m"
    else
      echo "run $run: money $m, was $prev"
    fi
  else
    echo "run $run: no loadable save: $("$SAVETOOL" check "$DATA/loc_gd_v2_3.dat" 2>&1)"
  fi
  ls "$DATA"/loc_gd_v2_3.dat.corrupt-* "$DATA"/loc_gd_v2_3.dat.bak > /dev/null 2>&1 &&
    { echo "run $run: a save was moved aside: $(ls "$DATA")"; break; }
done
end=$(date +%s.%N)
echo "save storm: $done of $RUNS runs, $kills killed with SIGKILL ($inStorm of them after the storm's first save," \
     "$exited ended before the kill), $loadable loadable saves, $kept with the money kept" \
     "($START_MONEY at the start, $prev at the end), $leftovers left a temporary file beside the save," \
     "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }') s"
[ "$done" -eq "$RUNS" ] && [ "$loadable" -eq "$RUNS" ] && [ "$kept" -eq "$RUNS" ]
