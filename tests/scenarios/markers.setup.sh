#!/usr/bin/env bash
# A returning player with one Common pet equipped, so the start view is the plain game view.
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}}' > "$1/prefs.json"
"$SAVETOOL" make "$1/loc_gd_v2_3.dat" <<'JSON'
{ "currentMoney": 0, "totalEquippingSlotsUnlocked": 1,
  "storedPetDatas": [
    {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 1} ] }
JSON
