// EggContent: reads content/eggs.json — the timed egg platform (where, its waits, its texts) and
// the eggs scattered in each section — into a checked EggsDef.
#pragma once
#include <cstdint>
#include <vector>

#include "game/progress/PetTier.h"
#include "game/world/EggPlatformController.h"

namespace game {

class ContentNode;

struct ScatteredEggDef {
    float x = 0, z = 0;  // z from the section's start
    PetTier tier = PetTier::Common;
};

struct EggPlatformDef {
    bool present = false;
    int32_t section = 0;
    float x = 0, z = 0;
    PetTier tier = PetTier::Common;  // kept from 150 collected kinds on
    float baseWaitTime = 5, timeMultiplier = 2, maxWaitTime = 60;
    EggPlatformTexts texts;
};

struct EggsDef {
    EggPlatformDef platform;
    std::vector<std::vector<ScatteredEggDef>> sections;  // per section, in list order (the lootableID)
    float eggSize = 1.0f;
};

struct EggContent {
    static EggsDef Read(const ContentNode& eggs);
};

}  // namespace game
