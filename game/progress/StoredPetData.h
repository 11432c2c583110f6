// The saved roster entry of one pet kind, identified by (petTier, petIndex); at most one per kind.
#pragma once

#include <cstdint>

#include "game/progress/PetTier.h"

namespace game {

struct StoredPetData {
    int32_t petIndex = 0;         // position among the configured pets of its tier
    PetTier petTier = PetTier::Common;
    bool isUnlocked = false;      // obtained at least once; sections open by the count of these
    int32_t petAmount = 0;        // copies owned
    int32_t farmingAmount = 0;    // copies equipped and following the player

    bool operator==(const StoredPetData&) const = default;
};

}  // namespace game
