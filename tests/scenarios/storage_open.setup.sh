#!/usr/bin/env bash
# A returning player: no welcome pop-up over the game.
set -euo pipefail
"$(dirname "$0")/returning_player.sh" "$1"
