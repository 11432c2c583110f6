#!/usr/bin/env bash
# Not a first launch (the flag is set), and a save file that is no save.
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}}' > "$1/prefs.json"
head -c 512 /dev/zero | tr '\0' 'x' > "$1/loc_gd_v2_3.dat"
