#!/usr/bin/env bash
# A player past the first-run tutorial with its free pet at home and money for an egg.
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}, "key_first_run_stage": {"i": 5}}' > "$1/prefs.json"
"$SAVETOOL" make "$1/loc_gd_v2_3.dat" <<'JSON'
{ "currentMoney": 450, "totalEquippingSlotsUnlocked": 4,
  "storedPetDatas": [ {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0} ] }
JSON
