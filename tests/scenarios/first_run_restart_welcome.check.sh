#!/usr/bin/env bash
# The first section's start reached the analytics once, though the welcome was shown twice.
set -euo pipefail
n=$(grep -c '"BIOME_START","biome_0"' "$1/analytics.jsonl" || true)
[ "$n" -eq 1 ] || { echo "the first section's start was reported $n times"; exit 1; }
