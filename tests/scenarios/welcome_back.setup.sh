#!/usr/bin/env bash
# The first session: a returning player with the free pet at work plays a moment and closes the
# game, which stamps the last-seen time.
set -euo pipefail
"$(dirname "$0")/returning_player.sh" "$1"
"$SAVETOOL" make "$1/loc_gd_v2_3.dat" <<'JSON'
{ "currentMoney": 0,
  "storedPetDatas": [ {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 1} ] }
JSON
cat > "$1/first.txt" <<'TXT'
until offline.arrived == true 10
expect offline.open == false
expect offline.firstSeen == true
quit
TXT
(cd "$1" && "$GAME" --headless --data-dir "$1" --seed 7 --script "$1/first.txt" >/dev/null)
