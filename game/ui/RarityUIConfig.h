// RarityUIConfig: one row of the tier colour table that MenuManager hands to the pet screens.
#pragma once
#include "engine/math/Color.h"
#include "game/progress/PetTier.h"

namespace game {

struct RarityUIConfig {
    PetTier petTier = PetTier::Common;
    engine::Color textColor = engine::Color::white();
};

}  // namespace game
