#!/usr/bin/env bash
# A returning player past the first-run tutorial with three kinds (the second section open, too few
# of one tier to fuse) whose platform egg is waiting.
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}, "key_first_run_stage": {"i": 5}}' > "$1/prefs.json"
"$SAVETOOL" make "$1/loc_gd_v2_3.dat" <<'JSON'
{ "currentMoney": 0, "totalEquippingSlotsUnlocked": 4,
  "storedPetDatas": [
    {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0},
    {"petIndex": 1, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0},
    {"petIndex": 0, "petTier": "Rare", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0} ] }
JSON
