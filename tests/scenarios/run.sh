#!/usr/bin/env bash
# run.sh GAME SCRIPT DATADIR: runs one scenario headless in an empty data folder.
# A SCRIPT.setup.sh beside the script, when present, prepares the folder first (given as $1);
# a SCRIPT.check.sh, when present, checks the folder after the run.
set -euo pipefail
game="$1"; script="$2"; data="$3"
rm -rf "$data"; mkdir -p "$data"
base="${script%.txt}"
[ -x "$base.setup.sh" ] && "$base.setup.sh" "$data"
"$game" --headless --data-dir "$data" --seed 7 --script "$script"
[ -x "$base.check.sh" ] && "$base.check.sh" "$data"
exit 0
