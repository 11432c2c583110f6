// PetContent: the designers' pets (content/pets.json) as a plain PetsDef — the kinds of each tier in
// their fixed order (a kind's position is its saved identity: append, never reorder) and the egg
// price of each tier — checked on load.
//
//   { "purchaseEggPrices": [200, 2500, 15000, 90000],
//     "tiers": { "Common": [ { "name": "Bunny", "fireRate": 1.5, "baseDamagePower": 9,
//                              "petHatchedScaleMultiplier": 1, "look": { ... } }, ... ], ... } }
//
// Every tier must list at least one kind, names are unique over all tiers, and the price list holds
// one entry per tier in tier order.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/art/AnimalLookContent.h"
#include "game/progress/PetTier.h"

namespace game {

class ContentNode;

struct PetKindDef {
    std::string name;
    PetTier tier = PetTier::Common;
    float fireRate = 1.0f;                   // 0.01..5 seconds standing between strikes
    int32_t baseDamagePower = 10;            // damage of one strike; also the earnings figure
    float petHatchedScaleMultiplier = 1.0f;  // 0.01..2, the reveal's scale
    AnimalLookDef look;                      // the body: shape, colours, ears, tail, size, extras
};

struct PetsDef {
    static constexpr int kTierCount = 4;
    static constexpr size_t kMaxKindsPerTier = 64;
    static constexpr size_t kMaxNameLength = 24;  // fits the reveal's and the storage screen's labels

    std::array<std::vector<PetKindDef>, kTierCount> tiers;  // by the tier's value, kinds in file order
    std::array<float, kTierCount> purchaseEggPrices = {100.0f, 1000.0f, 10000.0f, 100000.0f};
};

struct PetContent {
    static PetsDef Read(const ContentNode& pets);
};

}  // namespace game
