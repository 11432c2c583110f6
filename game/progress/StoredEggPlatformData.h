// The saved state of one timed egg platform, identified by its tier.
#pragma once

#include <cstdint>
#include <string>

#include "game/progress/PetTier.h"

namespace game {

struct StoredEggPlatformData {
    PetTier platformType = PetTier::Common;
    // UTC moment of the last collection as "MM/dd/yyyy HH:mm:ss", or empty when no wait counts.
    std::string lastCollectedTime;
    int32_t collectedCount = 0;   // collections so far; lengthens the next wait

    bool operator==(const StoredEggPlatformData&) const = default;
};

}  // namespace game
