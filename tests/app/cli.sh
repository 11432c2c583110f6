#!/usr/bin/env bash
# cli.sh GAME SCRATCH: the command line as a user meets it — help, refusals with exit 2 and a
# reason, and a quiet normal start.
set -uo pipefail
game="$1"; scratch="$2"
rm -rf "$scratch"; mkdir -p "$scratch"
fail() { echo "cli: $*"; exit 1; }

# expect STATUS TEXT ARGS...: runs the game, checks the exit status and that the output holds TEXT.
expect() {
  local want="$1" text="$2"; shift 2
  local out rc
  out="$("$game" "$@" 2>&1)"; rc=$?
  [ "$rc" -eq "$want" ] || fail "'$*' exited $rc, expected $want: $out"
  case "$out" in *"$text"*) ;; *) fail "'$*' did not say '$text': $out" ;; esac
}

expect 0 "usage: shardpaws" --help
expect 2 "--screenshot needs a rendered frame" --headless --screenshot "$scratch/a.png"
expect 2 "--content: no folder" --headless --content /nonexistent/content --frames 1
printf 'frames 2\nscreenshot a.png\n' > "$scratch/shot.txt"
expect 2 "shot.txt:2: screenshot needs a rendered frame" --headless --data-dir "$scratch/d" --script "$scratch/shot.txt"
printf 'frames 1e19\n' > "$scratch/big.txt"
expect 2 "'frames' expects a whole number" --headless --data-dir "$scratch/d" --script "$scratch/big.txt"
printf 'wait 1e300\n' > "$scratch/long.txt"
expect 2 "'wait' expects seconds" --headless --data-dir "$scratch/d" --script "$scratch/long.txt"

# A normal start says at most three lines, and no warnings: headless, and in a window (offscreen)
# with whatever sound the machine has.
quiet() {
  local out lines
  out="$("$@" 2>&1)" || fail "a normal start ($*) failed: $out"
  lines=$(printf '%s' "$out" | grep -c '')
  [ "$lines" -le 3 ] || fail "a normal start ($*) printed $lines lines:
$out"
  case "$out" in *warning*|*error*) fail "a normal start ($*) warned: $out" ;; esac
}
quiet "$game" --headless --data-dir "$scratch/d" --frames 90
# (The GL driver keeps allocations past exit that a sanitized build would report as leaks.)
quiet env -u SDL_AUDIODRIVER ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen "$game" --data-dir "$scratch/d" --frames 30
# --verbose tells the service details.
out="$("$game" --headless --verbose --data-dir "$scratch/d" --frames 90 2>&1)" || fail "--verbose failed"
case "$out" in *"Social: initialised"*) ;; *) fail "--verbose did not show the services: $out" ;; esac
exit 0
