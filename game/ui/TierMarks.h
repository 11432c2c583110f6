// TierMarks: a tier told without its colour, for players who cannot tell the tier colours apart.
// Every place that paints something in a tier's colour (storage cells, the reveal, the egg shop,
// the collection book) puts the tier's mark beside it: one star per step up from Common.
//   TierMarks::Stars(PetTier::Epic)   -> "★★★"
#pragma once
#include <string_view>

#include "game/progress/PetTier.h"

namespace game {

struct TierMarks {
    // 1 to 4 stars (UTF-8); a value outside the four tiers reads as Common's single star.
    static std::string_view Stars(PetTier tier);
};

}  // namespace game
