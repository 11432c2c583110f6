// FeatureList: the game scene's features in build order (see Feature.h).
#pragma once
#include <span>

#include "game/scenes/Feature.h"

namespace game {

struct FeatureList {
    static std::span<const Feature* const> All();
};

}  // namespace game
