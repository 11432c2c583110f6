#!/usr/bin/env bash
# A returning player with three pets at work, so crystals are struck from the start.
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}}' > "$1/prefs.json"
"$SAVETOOL" make "$1/loc_gd_v2_3.dat" <<'JSON'
{ "currentMoney": 0, "totalEquippingSlotsUnlocked": 3,
  "storedPetDatas": [
    {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 2, "farmingAmount": 2},
    {"petIndex": 0, "petTier": "Rare", "isUnlocked": true, "petAmount": 1, "farmingAmount": 1},
    {"petIndex": 1, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0} ] }
JSON
