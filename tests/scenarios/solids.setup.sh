#!/usr/bin/env bash
# The walls are what this walk tests: it runs in the shipped world without its shops and free eggs,
# whose pop-ups would stop the walk wherever a leg happens to cross one.
set -euo pipefail
cp -r "$CONTENT" "$1/content"
echo '{"eggShops": [], "upgradePads": []}' > "$1/content/shops.json"
echo '{"scattered": []}' > "$1/content/eggs.json"
"$(dirname "$0")/returning_player.sh" "$1"
