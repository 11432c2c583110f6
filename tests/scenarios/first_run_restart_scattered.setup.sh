#!/usr/bin/env bash
# The first session: a player led to the scattered egg (the gold and the reward egg behind them)
# picks it up and closes the game while it is being revealed.
set -euo pipefail
"$(dirname "$0")/returning_player.sh" "$1"
printf '{"key_firstLaunch": {"i": 1}, "key_first_run_stage": {"i": 4}}' > "$1/prefs.json"
cat > "$1/first.txt" <<'TXT'
until pathLine.active == true 10
expect firstRun.step == ScatteredEgg
walkto @pathLine
until reveal.open == true 10
quit
TXT
(cd "$1" && "$GAME" --headless --data-dir "$1" --seed 7 --script "$1/first.txt" >/dev/null)
