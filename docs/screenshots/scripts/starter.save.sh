#!/usr/bin/env bash
# starter.save.sh DIR CONTENT: a player a few minutes in — the tutorial done, four kinds found, three
# pets at work and money for a Common egg.
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}, "key_first_run_stage": {"i": 5}}' > "$1/prefs.json"
"$SAVETOOL" make "$1/loc_gd_v2_3.dat" <<'JSON'
{ "currentMoney": 1450, "totalEquippingSlotsUnlocked": 3,
  "storedPetDatas": [
    {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 3, "farmingAmount": 1},
    {"petIndex": 2, "petTier": "Common", "isUnlocked": true, "petAmount": 2, "farmingAmount": 1},
    {"petIndex": 5, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0},
    {"petIndex": 1, "petTier": "Rare", "isUnlocked": true, "petAmount": 1, "farmingAmount": 1} ],
  "storedLootableDatas": [ {"sectionID": 0, "lootableID": 0, "isCollected": true} ] }
JSON
