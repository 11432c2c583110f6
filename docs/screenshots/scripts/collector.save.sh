#!/usr/bin/env bash
# collector.save.sh DIR CONTENT: a player well into the game — every kind found (so every section is
# open), six pets at work, the scattered eggs taken, money for any egg.
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}, "key_first_run_stage": {"i": 5}}' > "$1/prefs.json"
python3 - "$2/pets.json" <<'PY' | "$SAVETOOL" make "$1/loc_gd_v2_3.dat"
import json, sys
tiers = json.load(open(sys.argv[1]))["tiers"]
pets = [{"petIndex": i, "petTier": t, "isUnlocked": True, "petAmount": 1, "farmingAmount": 0}
        for t, kinds in tiers.items() for i in range(len(kinds))]
# The best pet of each tier at work, and two more of the top tiers.
for t, kinds in tiers.items():
    next(p for p in reversed(pets) if p["petTier"] == t)["farmingAmount"] = 1
for p in [p for p in pets if p["farmingAmount"] == 0][-2:]:
    p["farmingAmount"] = 1
loot = [{"sectionID": 0, "lootableID": 0, "isCollected": True}] + [
    {"sectionID": s, "lootableID": i, "isCollected": True} for s in range(1, 6) for i in range(2)]
print(json.dumps({"currentMoney": 48250, "totalEquippingSlotsUnlocked": 6,
                  "storedPetDatas": pets, "storedLootableDatas": loot}))
PY
