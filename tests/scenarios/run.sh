#!/usr/bin/env bash
# run.sh GAME SCRIPT DATADIR: runs one scenario headless in an empty data folder, from inside that
# folder (so a script's `dump NAME.json` lands beside the save for the check to read).
# A SCRIPT.setup.sh beside the script, when present, prepares the folder first (given as $1);
# a SCRIPT.check.sh, when present, checks the folder after the run. A SCRIPT.expect names the exit
# status the run must end with on its first line and a text its output must hold on the second
# (for scenarios that show the harness refusing what a finger could not do); without one the run
# must succeed. A setup that makes DIR/content runs the game on that content folder instead of the
# shipped one ($CONTENT, for setups that copy it and change a file); $GAME is the game, for setups
# that play an earlier session first.
set -euo pipefail
game="$(realpath -m "$1")"; script="$(realpath -m "$2")"; data="$(realpath -m "$3")"
rm -rf "$data"; mkdir -p "$data"
base="${script%.txt}"
CONTENT="$(realpath -m "$(dirname "$0")/../../content")"; export CONTENT
GAME="$game"; export GAME  # for setups that play an earlier session in the folder
[ -x "$base.setup.sh" ] && "$base.setup.sh" "$data"
extra=()
[ -d "$data/content" ] && extra=(--content "$data/content")
if [ -f "$base.expect" ]; then
  want_rc="$(sed -n 1p "$base.expect")"; want_text="$(sed -n 2p "$base.expect")"
  rc=0
  out="$(cd "$data" && "$game" --headless --data-dir "$data" --seed 7 "${extra[@]}" --script "$script" 2>&1)" || rc=$?
  [ "$rc" -eq "$want_rc" ] || { echo "exit status $rc, expected $want_rc:"; echo "$out"; exit 1; }
  case "$out" in *"$want_text"*) ;; *) echo "the output does not say '$want_text':"; echo "$out"; exit 1 ;; esac
else
  (cd "$data" && "$game" --headless --data-dir "$data" --seed 7 "${extra[@]}" --script "$script")
fi
[ -x "$base.check.sh" ] && "$base.check.sh" "$data"
exit 0
