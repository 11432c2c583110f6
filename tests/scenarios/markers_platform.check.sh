#!/usr/bin/env bash
# The platform's marker shows while its egg waits and the platform is out of view, and not after.
set -euo pipefail
python3 - "$1" <<'PY'
import json, sys
d = sys.argv[1]
def platform(name):
    dump = json.load(open(d + "/" + name))
    return [m for m in dump["markers"] if m["target"] == "EggPlatform"], dump
ready, dump = platform("far_ready.json")
assert ready and ready[0]["visible"], (ready, dump["markers"])
taken, dump = platform("far_taken.json")
assert all(not m["visible"] for m in taken), taken
assert not dump["platforms"][0]["ready"], dump["platforms"]
PY
