#!/usr/bin/env bash
# The door's opening reached the analytics queue as the second section started.
set -euo pipefail
grep -q '"BIOME_START"' "$1/analytics.jsonl" && grep -q '"biome_1"' "$1/analytics.jsonl" || {
  echo "analytics.jsonl lacks the start of biome_1:"; cat "$1/analytics.jsonl"; exit 1; }
