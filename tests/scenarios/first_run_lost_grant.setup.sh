#!/usr/bin/env bash
# The free pet was given, but the game was killed before the save reached the disk: the preferences
# say the storage steps are next, and there is no save.
set -euo pipefail
printf '{"key_firstLaunch": {"i": 1}, "key_first_run_stage": {"i": 1}}' > "$1/prefs.json"
