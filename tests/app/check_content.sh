#!/usr/bin/env bash
# check_content.sh GAME CONTENT: the executable's content check — `--check-content` exits 0 on the
# shipped content and 3 on broken content with every problem listed; a normal start on broken
# content stops with status 3 before any scene; a --content folder that does not exist is exit 2.
set -uo pipefail
game="$1"; content="$2"
work=$(mktemp -d /tmp/shardpaws-check-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export SDL_AUDIODRIVER=dummy

"$game" --check-content "$content" 2>"$work/out" || fail "shipped content: status $? ($(cat "$work/out"))"

cp -r "$content" "$work/broken"
sed -i 's/"propsPerSection": 14/"propsPerSection": 100000000, "tileSise": 3/' "$work/broken/world.json"
rm "$work/broken/colours.json"
"$game" --check-content "$work/broken" 2>"$work/out"; rc=$?
[ "$rc" = 3 ] || fail "broken content: status $rc, expected 3"
for line in "content/colours.json: missing file" \
            "content/world.json: propsPerSection: must be within 0..200 (found 100000000)" \
            "content/world.json: tileSise: unknown key"; do
    grep -qF "$line" "$work/out" || fail "missing line '$line' in: $(cat "$work/out")"
done

mkdir -p "$work/data"
"$game" --headless --data-dir "$work/data" --content "$work/broken" --frames 5 2>"$work/out"; rc=$?
[ "$rc" = 3 ] || fail "start on broken content: status $rc, expected 3"
grep -qF "content/world.json: tileSise: unknown key" "$work/out" || fail "start did not list the problems"
[ -z "$(ls -A "$work/data")" ] || fail "start on broken content wrote to the data folder: $(ls "$work/data")"

"$game" --headless --data-dir "$work/data" --content "$work/nonexistent" --frames 5 2>/dev/null; rc=$?
[ "$rc" = 2 ] || fail "missing --content folder: status $rc, expected 2"
echo "ok"
