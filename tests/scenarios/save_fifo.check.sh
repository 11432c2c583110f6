#!/usr/bin/env bash
# The FIFO is still there, nothing was moved aside, and savetool refuses it at once.
set -euo pipefail
shopt -s nullglob
[ -p "$1/loc_gd_v2_3.dat" ] || { echo "the FIFO was replaced"; exit 1; }
aside=("$1"/loc_gd_v2_3.dat.*)
[ ${#aside[@]} -eq 0 ] || { echo "unexpected files: ${aside[*]}"; exit 1; }
rc=0
why="$(timeout 10 "$SAVETOOL" check "$1/loc_gd_v2_3.dat" 2>&1)" || rc=$?
[ $rc -eq 1 ] || { echo "savetool check gave $rc for a FIFO"; exit 1; }
case "$why" in *"a FIFO"*) ;; *) echo "no reason given: $why"; exit 1 ;; esac
