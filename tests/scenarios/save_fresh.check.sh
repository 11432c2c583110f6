#!/usr/bin/env bash
# The save left by the run is valid and holds the starting balance.
set -euo pipefail
"$SAVETOOL" check "$1/loc_gd_v2_3.dat"
"$SAVETOOL" dump "$1/loc_gd_v2_3.dat" | grep -q '"currentMoney": 7.5'
