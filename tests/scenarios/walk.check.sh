#!/usr/bin/env bash
# Crossing sections without doors must not report section progress.
set -euo pipefail
data="$1"
if grep -q "BIOME" "$data/analytics.jsonl" 2>/dev/null; then
  echo "unexpected section progress events:"; grep BIOME "$data/analytics.jsonl"; exit 1
fi
