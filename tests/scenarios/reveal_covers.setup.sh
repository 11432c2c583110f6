#!/usr/bin/env bash
# A returning player with one Common pet at home and money for an egg (as shop_egg).
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}}' > "$1/prefs.json"
"$SAVETOOL" make "$1/loc_gd_v2_3.dat" <<'JSON'
{ "currentMoney": 450, "totalEquippingSlotsUnlocked": 3,
  "storedPetDatas": [
    {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0} ] }
JSON
