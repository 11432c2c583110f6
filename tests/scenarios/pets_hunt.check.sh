#!/usr/bin/env bash
# Struck crystals lost hit points in the section the pets hunted in; the balance grew in between.
set -euo pipefail
python3 - "$1" <<'PY'
import json, sys
first = json.load(open(sys.argv[1] + "/pets_first.json"))
second = json.load(open(sys.argv[1] + "/pets_second.json"))
def struck(d, section):
    return [c for c in d["crystals"] if c["section"] == section and (c["hp"] < c["baseHP"] or not c["alive"])]
assert struck(first, 0), "no crystal of the first section was struck"
assert struck(second, 1), "no crystal of the second section was struck"
assert all(p["section"] == 1 for p in second["activePets"]), second["activePets"]
assert second["money"] > first["money"] > 0, (first["money"], second["money"])
PY
