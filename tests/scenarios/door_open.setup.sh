#!/usr/bin/env bash
# A returning player who has found two kinds (the second section asks for three) and has money for
# an egg.
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}}' > "$1/prefs.json"
"$SAVETOOL" make "$1/loc_gd_v2_3.dat" <<'JSON'
{ "currentMoney": 300, "totalEquippingSlotsUnlocked": 3,
  "storedPetDatas": [
    {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0},
    {"petIndex": 1, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0} ] }
JSON
