// MarkersContent: reads content/markers.json — how many canvas markers show at once, how many
// elements the pool makes up front, and the icon, arrow and arrow colour of each kind of marked
// object — into a checked MarkersDef.
#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Color.h"

namespace game {

class ContentNode;

struct MarkerKindDef {
    std::string icon;   // a sprite name, or "TierEgg": the egg of the marked shop's or platform's tier
    std::string arrow = "Arrow";
    engine::Color arrowColour = engine::Color::white();
    bool tierColour = false;  // the arrow takes the tier's colour instead of arrowColour
};

struct MarkersDef {
    static constexpr const char* kTierEgg = "TierEgg";
    int32_t maxMarkers = 10;
    int32_t poolSize = 12;
    MarkerKindDef eggShop{kTierEgg, "Arrow", engine::Color::white(), true};
    MarkerKindDef upgradeDamage{"Sparkle"};
    MarkerKindDef upgradeMagnet{"Coin"};
    MarkerKindDef rewardPlatform{kTierEgg};
    MarkerKindDef door{"Lock"};
};

struct MarkersContent {
    static MarkersDef Read(const ContentNode& file);
};

}  // namespace game
