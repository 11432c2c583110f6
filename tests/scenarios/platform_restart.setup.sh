#!/usr/bin/env bash
# The first session: a new player picks up the platform's free egg and closes the game.
set -euo pipefail
cat > "$1/first.txt" <<'TXT'
until gameState == Started 10
walkto EggPlatform 20
until eggPlatform.canCollect == false 3
expect eggPlatform.remainingMinutes == 7
expect platforms[0].section == 0
expect platforms[0].ready == false
expect platforms[0].minutesLeft == 7
quit
TXT
(cd "$1" && "$GAME" --headless --data-dir "$1" --seed 7 --script "$1/first.txt" >/dev/null)
