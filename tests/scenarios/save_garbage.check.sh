#!/usr/bin/env bash
# The garbage is kept under a .corrupt- name, untouched, and a valid save replaced it.
set -euo pipefail
shopt -s nullglob
aside=("$1"/loc_gd_v2_3.dat.corrupt-*)
[ ${#aside[@]} -eq 1 ] || { echo "expected one moved-aside file, found ${#aside[@]}"; exit 1; }
[ "$(head -c 512 /dev/zero | tr '\0' 'x' | cmp - "${aside[0]}" && echo same)" = same ]
"$SAVETOOL" check "$1/loc_gd_v2_3.dat"
# savetool refuses the garbage: exit status 1 and a reason.
rc=0
why="$("$SAVETOOL" check "${aside[0]}" 2>&1)" || rc=$?
[ $rc -eq 1 ] || { echo "savetool check gave $rc for garbage"; exit 1; }
case "$why" in *"not a valid save: byte 0"*) ;; *) echo "no reason given: $why"; exit 1 ;; esac
