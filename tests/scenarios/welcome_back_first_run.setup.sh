#!/usr/bin/env bash
# The first session: a new player sees the tutorial's welcome and closes the game in it.
set -euo pipefail
cat > "$1/first.txt" <<'TXT'
until offline.arrived == true 10
expect offline.open == false
quit
TXT
(cd "$1" && "$GAME" --headless --data-dir "$1" --seed 7 --script "$1/first.txt" >/dev/null)
