// RarityColours: the tier colour table of the interface (content/colours.json "rarity"), one
// RarityUIConfig per tier, for MenuManager's tier-coloured texts.
#pragma once
#include <vector>

#include "game/ui/RarityUIConfig.h"

namespace game {

class ContentReader;

struct RarityColours {
    // The rows in file order; rows with an unknown tier are reported and skipped.
    static std::vector<RarityUIConfig> Read(const ContentReader& colours);
};

}  // namespace game
