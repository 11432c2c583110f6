#!/usr/bin/env bash
# A returning player with five Common pets (two Bunnies, a Kitten, a Puppy and a Hamster), none at
# work, four slots and money for a slot.
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}}' > "$1/prefs.json"
"$SAVETOOL" make "$1/loc_gd_v2_3.dat" <<'JSON'
{ "currentMoney": 30000, "totalEquippingSlotsUnlocked": 4,
  "storedPetDatas": [
    {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 2, "farmingAmount": 0},
    {"petIndex": 1, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0},
    {"petIndex": 2, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0},
    {"petIndex": 3, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 0} ] }
JSON
