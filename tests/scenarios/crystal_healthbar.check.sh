#!/usr/bin/env bash
# Only struck crystals carry a shown bar, one bar per such crystal; a crystal standing whole shows none.
set -euo pipefail
python3 - "$1" <<'PY'
import json, sys
for name in ("healthbar_shown", "healthbar_later"):
    d = json.load(open(sys.argv[1] + "/" + name + ".json"))
    with_bar = [c for c in d["crystals"] if c["healthBar"]]
    assert len(with_bar) == len(d["healthBars"]["shown"]), (name, len(with_bar), d["healthBars"])
    assert all(c["hp"] < c["baseHP"] for c in with_bar), (name, with_bar)
    assert not any(c["healthBar"] for c in d["crystals"] if c["alive"] and c["hp"] == c["baseHP"]), name
shown = json.load(open(sys.argv[1] + "/healthbar_shown.json"))
assert shown["healthBars"]["shown"], "no bar over the struck crystal"
PY
