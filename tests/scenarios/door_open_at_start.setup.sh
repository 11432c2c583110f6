#!/usr/bin/env bash
# A returning player who has discovered three kinds (none at work): the second section's target.
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}}' > "$1/prefs.json"
"$SAVETOOL" make "$1/loc_gd_v2_3.dat" <<'JSON'
{ "currentMoney": 0, "totalEquippingSlotsUnlocked": 1,
  "storedPetDatas": [
    {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0},
    {"petIndex": 1, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0},
    {"petIndex": 0, "petTier": "Rare", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0} ] }
JSON
