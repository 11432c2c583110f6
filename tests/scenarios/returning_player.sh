#!/usr/bin/env bash
# returning_player.sh DIR: a player who went through the first-run tutorial earlier and owns only its
# free pet (the first Common kind, not at work), for scenarios about something else than that
# tutorial: a fresh folder would open with its welcome pop-up over the game.
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}, "key_first_run_stage": {"i": 5}}' > "$1/prefs.json"
"$SAVETOOL" make "$1/loc_gd_v2_3.dat" <<'JSON'
{ "currentMoney": 0,
  "storedPetDatas": [ {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0} ] }
JSON
