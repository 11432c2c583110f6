#!/usr/bin/env bash
# A returning player who has found three kinds: two copies of the first Common kind, one of the
# second, and a Rare kind; a record of an undiscovered Epic kind.
set -euo pipefail
"$(dirname "$0")/returning_player.sh" "$1"
"$SAVETOOL" make "$1/loc_gd_v2_3.dat" <<'JSON'
{ "currentMoney": 0,
  "storedPetDatas": [
    {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 2, "farmingAmount": 0},
    {"petIndex": 1, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0},
    {"petIndex": 0, "petTier": "Rare", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0},
    {"petIndex": 2, "petTier": "Epic", "isUnlocked": false, "petAmount": 0, "farmingAmount": 0} ] }
JSON
