#!/usr/bin/env bash
# After the fuse the save holds no Common pet and exactly one Rare, and the fifth slot.
set -euo pipefail
"$SAVETOOL" dump "$1/loc_gd_v2_3.dat" > "$1/save.json"
python3 - "$1" <<'PY'
import json, sys
s = json.load(open(sys.argv[1] + "/save.json"))
pets = s["storedPetDatas"]
assert sum(p["petAmount"] for p in pets if p["petTier"] == "Common") == 0, pets
assert sum(p["petAmount"] for p in pets if p["petTier"] == "Rare") == 1, pets
assert all(p["farmingAmount"] == 0 for p in pets), pets
assert s["totalEquippingSlotsUnlocked"] == 5, s
d = json.load(open(sys.argv[1] + "/fused.json"))
assert [p["tier"] for p in d["pets"] if p["petAmount"] > 0] == ["Rare"], d["pets"]
PY
