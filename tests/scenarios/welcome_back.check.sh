#!/usr/bin/env bash
# A restart after collecting pays nothing again.
set -euo pipefail
cat > "$1/again.txt" <<'TXT'
until offline.arrived == true 10
expect offline.open == false
expect offline.amount == 0
expect money >= 14400
quit
TXT
(cd "$1" && "$GAME" --headless --data-dir "$1" --seed 7 --script "$1/again.txt")
