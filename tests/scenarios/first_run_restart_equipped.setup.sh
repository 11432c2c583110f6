#!/usr/bin/env bash
# The first session: a new player takes the free pet, equips it where the guide points, and closes
# the game before the first gold.
set -euo pipefail
cat > "$1/first.txt" <<'TXT'
until popUps[0].title == "Welcome!" 10
tap PopUpButton
until reveal.open == true 5
wait 3
tap RevealContinueButton
until onboarding.waitingFor == true 10
tap @onboarding.focusName
until onboarding.focusName == PetCell.Common.0 10
until onboarding.waitingFor == true 10
tap @onboarding.focusName
until onboarding.focusName == StorageBackButton 10
until onboarding.waitingFor == true 10
tap @onboarding.focusName
until firstRun.stage == 2 5
quit
TXT
(cd "$1" && "$GAME" --headless --data-dir "$1" --seed 7 --script "$1/first.txt" >/dev/null)
