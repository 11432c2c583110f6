// HatchOdds: the chance of each kind of a tier when an egg of that tier hatches, for the egg shop to
// show before the player pays. The hatch draws every kind of the tier with the same weight
// (PetManager::GetRandomPetModelByType), so each kind's weight here is 1; the shares are given in
// tenths of a percent and always add up to exactly 100.0 % as shown.
//
//   for (const HatchOdd& o : HatchOdds::ForTier(*PetManager::instance(), PetTier::Rare)) ...
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/progress/PetTier.h"

namespace game {

class PetManager;
struct PetModel;

struct HatchOdd {
    std::shared_ptr<PetModel> kind;
    int32_t tenths = 0;  // tenths of a percent: 125 reads 12.5 %
};

struct HatchOdds {
    // The tier's kinds in their order with their shares; empty when the tier has none.
    static std::vector<HatchOdd> ForTier(const PetManager& pets, PetTier tier);
    // Shares of 1000 in proportion to the weights (negative weights count as 0), rounded so that
    // they add up to exactly 1000: each takes its whole part, and the largest remainders take one
    // tenth more (ties to the earlier entry). All weights 0: all shares 0.
    static std::vector<int32_t> Apportion(std::span<const int32_t> weights);
    // "12.5%" in the device's culture.
    static std::string PercentText(int32_t tenths);
};

}  // namespace game
