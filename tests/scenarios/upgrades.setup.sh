#!/usr/bin/env bash
# A returning player who has found three kinds (the second section is open) and saved some money.
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}}' > "$1/prefs.json"
"$SAVETOOL" make "$1/loc_gd_v2_3.dat" <<'JSON'
{ "currentMoney": 500, "totalEquippingSlotsUnlocked": 4,
  "storedPetDatas": [
    {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0},
    {"petIndex": 1, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0},
    {"petIndex": 2, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0} ] }
JSON
