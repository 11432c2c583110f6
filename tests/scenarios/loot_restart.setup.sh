#!/usr/bin/env bash
# The first session: a player who owns only the free pet picks up the egg lying in the first
# section and closes the game.
set -euo pipefail
"$(dirname "$0")/returning_player.sh" "$1"
cat > "$1/first.txt" <<'TXT'
until gameState == Started 10
wait 0.5
expect lootEggs[0].section == 0
expect lootables[0].section == 0
expect lootables[0].active == true
walkto Lootable_0_0 20
until lootEggs[0].section == 1 3
expect lootables[0].collected == true
quit
TXT
(cd "$1" && "$GAME" --headless --data-dir "$1" --seed 7 --script "$1/first.txt" >/dev/null)
