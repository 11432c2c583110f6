#!/usr/bin/env bash
# The first session: a new player takes the free pet and closes the game while it is being revealed.
set -euo pipefail
cat > "$1/first.txt" <<'TXT'
until popUps[0].title == "Welcome!" 10
tap PopUpButton
until reveal.open == true 5
quit
TXT
(cd "$1" && "$GAME" --headless --data-dir "$1" --seed 7 --script "$1/first.txt" >/dev/null)
