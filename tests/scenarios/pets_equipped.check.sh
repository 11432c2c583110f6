#!/usr/bin/env bash
# Exactly the three saved pets are at work, their damage summed; later they have earned money.
set -euo pipefail
python3 - "$1" <<'PY'
import json, sys
d = json.load(open(sys.argv[1] + "/pets_loaded.json"))
assert len(d["activePets"]) == 3, d["activePets"]
assert sorted(p["tier"] for p in d["activePets"]) == ["Common", "Common", "Rare"], d["activePets"]
assert d["earningsPerSecond"] == sum({"Bunny": 8, "Red Panda": 26}[p["name"]] for p in d["activePets"])
e = json.load(open(sys.argv[1] + "/pets_earning.json"))
assert e["money"] > 0 and len(e["activePets"]) == 3, (e["money"], e["activePets"])
PY
