// ShopsContent: reads content/shops.json — where the egg shops and upgrade pads stand, what their
// signs say and their colours — into a checked ShopsDef.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/progress/PetTier.h"
#include "game/progress/UpgradeType.h"

namespace game {

class ContentNode;

struct ShopZoneDef {
    bool isEggShop = true;
    PetTier tier = PetTier::Common;           // egg shops
    UpgradeType upgrade = UpgradeType::Damage;  // upgrade pads
    int32_t section = 0;                      // the section it stands in
    float x = 0, z = 0;                       // x, and z from the section's start
    std::string sign;                         // the 3D sign over the pad
    engine::Color colour = engine::Color::white();
};

struct ShopsDef {
    std::vector<ShopZoneDef> zones;
    float padRadius = 1.6f;   // the pad's look and trigger
    float popSpeed = 4.0f;    // the content's pop (scaleAnimSpeed)
};

struct ShopsContent {
    static ShopsDef Read(const ContentNode& shops);
};

}  // namespace game
