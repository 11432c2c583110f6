#!/usr/bin/env bash
# Visible markers sit on the inner border of the markers' area at every window size — 1080x1920 in
# the scenario's own run, 540x960 and 1080x2400 in two more headless runs of the same save — none
# shows while the storage screen is open, and they show again once it closes.
set -euo pipefail
dir="$1"
for size in 540x960 1080x2400; do
  run="$dir/run_$size"
  mkdir -p "$run"
  cp "$dir/prefs.json" "$run/"
  "$SAVETOOL" make "$run/loc_gd_v2_3.dat" <<'JSON'
{ "currentMoney": 0, "totalEquippingSlotsUnlocked": 1,
  "storedPetDatas": [
    {"petIndex": 0, "petTier": "Common", "isUnlocked": true, "petAmount": 1, "farmingAmount": 1} ] }
JSON
  printf 'until gameState == Started 10\nwait 1\ndump %s/markers_start.json\nquit\n' "$run" > "$run/script.txt"
  "$GAME" --headless --data-dir "$run" --seed 7 --window "$size" --script "$run/script.txt" > "$run/out.txt" 2>&1
done
python3 - "$dir" <<'PY'
import json, sys
d = sys.argv[1]
# The area is the canvas less 240 units at the bottom and 310 at the top, inside the screen's safe
# area (a tall phone's bands: 4 % of the height at the top, 2 % at the bottom); the marker's centre
# keeps 150 units (icon + 50) from its sides and 200 (icon + 100) from its top and bottom. The canvas
# is 1080 units wide at these sizes, so one unit is W/1080 pixels.
def check(path, w, h):
    markers = json.load(open(path))["markers"]
    shown = [m for m in markers if m["visible"]]
    assert shown, (path, markers)
    s = w / 1080.0
    left, right = 150 * s, w - 150 * s
    tall = h >= w * 16 / 9 * 1.04
    band_top, band_bottom = (round(h * 0.04), round(h * 0.02)) if tall else (0, 0)
    bottom, top = (240 + 200) * s + band_bottom, h - (310 + 200) * s - band_top
    for m in shown:
        on_side = abs(m["x"] - left) < 1 or abs(m["x"] - right) < 1
        on_end = abs(m["y"] - bottom) < 1 or abs(m["y"] - top) < 1
        inside = left - 1 <= m["x"] <= right + 1 and bottom - 1 <= m["y"] <= top + 1
        assert (on_side or on_end) and inside, (path, m, (left, right, bottom, top))
    return {m["target"] for m in shown}
start = check(d + "/markers_start.json", 1080, 1920)
assert any(t.startswith("EggShop.") for t in start), start
for size, (w, h) in {"540x960": (540, 960), "1080x2400": (1080, 2400)}.items():
    assert check(d + "/run_%s/markers_start.json" % size, w, h) == start, size
storage = json.load(open(d + "/markers_storage.json"))["markers"]
assert storage and not any(m["visible"] for m in storage), storage
assert check(d + "/markers_back.json", 1080, 1920) == start
PY
