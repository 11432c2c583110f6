#!/usr/bin/env bash
# Exactly the three saved pets are at work, their damage summed.
set -euo pipefail
python3 - "$1" <<'PY'
import json, sys
d = json.load(open(sys.argv[1] + "/pets_loaded.json"))
assert len(d["activePets"]) == 3, d["activePets"]
assert sorted(p["tier"] for p in d["activePets"]) == ["Common", "Common", "Rare"], d["activePets"]
assert d["earningsPerSecond"] == sum({"Bunny": 8, "Red Panda": 20}[p["name"]] for p in d["activePets"])
PY
