#!/usr/bin/env bash
# A later launch whose save path is a FIFO (nothing ever writes into it).
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}}' > "$1/prefs.json"
mkfifo "$1/loc_gd_v2_3.dat"
