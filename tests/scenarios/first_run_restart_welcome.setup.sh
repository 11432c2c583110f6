#!/usr/bin/env bash
# The first session: a new player closes the game while the welcome pop-up is up.
set -euo pipefail
cat > "$1/first.txt" <<'TXT'
until popUps[0].title == "Welcome!" 10
quit
TXT
(cd "$1" && "$GAME" --headless --data-dir "$1" --seed 7 --script "$1/first.txt" >/dev/null)
