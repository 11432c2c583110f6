// RarityColours: the tier colour table of the interface (content/colours.json "rarity"), one
// RarityUIConfig per tier, for MenuManager's tier-coloured texts.
//   "rarity": [{"petTier": "Common", "textColor": "#e8e8e8"}, ...]
#pragma once
#include <vector>

#include "game/ui/RarityUIConfig.h"

namespace game {

class ContentNode;

struct RarityColoursDef {
    std::vector<RarityUIConfig> rows;  // in file order
};

struct RarityColours {
    // Rows with an unknown tier or a bad colour are reported and left out.
    static RarityColoursDef Read(const ContentNode& colours);
};

}  // namespace game
