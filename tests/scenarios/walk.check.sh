#!/usr/bin/env bash
# The walk moved the player where the script steered it and kept it on the ground throughout; and
# walking up to a closed door reported no section progress.
set -euo pipefail
data="$1"

# player FILE KEY: a number from the "player" object of a state dump (written two spaces a level).
player() {
  awk -v key="\"$2\":" '
    /^  "player": \{/ { inside = 1; next }
    inside && /^  \}/ { inside = 0 }
    inside && $1 == key { gsub(/,/, "", $2); print $2; found = 1; exit }
    END { if (!found) exit 1 }' "$data/$1" || { echo "no player.$2 in $1"; exit 1; }
}
# check EXPR MESSAGE: a comparison of numbers (awk), failing with the message.
check() { awk "BEGIN { exit !($1) }" || { echo "walk: $2"; exit 1; }; }

y0="$(player walk_start.json y)"; z0="$(player walk_start.json z)"
for f in walk_after_release.json walk_far.json walk_back.json; do
  y="$(player "$f" y)"
  check "$y - $y0 <= 0.05 && $y0 - $y <= 0.05" "$f: the player left the ground (y $y, started at $y0)"
done
z="$(player walk_after_release.json z)"
check "$z - $z0 >= 11.5" "the stick moved the player from z $z0 to only $z"
for spot in "walk_far.json 3 24" "walk_back.json 0 8"; do
  set -- $spot
  x="$(player "$1" x)"; z="$(player "$1" z)"
  check "(($x - $2) * ($x - $2) + ($z - $3) * ($z - $3)) <= 0.25" "$1: walkto stopped at ($x, $z), not within 0.5 of ($2, $3)"
done

if grep -q "BIOME" "$data/analytics.jsonl" 2>/dev/null; then
  echo "unexpected section progress events:"; grep BIOME "$data/analytics.jsonl"; exit 1
fi
