// The saved state of one scattered egg, identified by (sectionID, lootableID).
#pragma once

#include <cstdint>

namespace game {

struct StoredLootableData {
    int32_t sectionID = 0;
    int32_t lootableID = 0;       // position of the egg in its section's list of eggs
    bool isCollected = false;

    bool operator==(const StoredLootableData&) const = default;
};

}  // namespace game
