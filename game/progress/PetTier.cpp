/*
 * Gives a pet tier as display text; a value outside the four named tiers comes out as its number.
 */
#include "game/progress/PetTier.h"

namespace game {

std::string ToString(PetTier tier) {
    switch (tier) {
        case PetTier::Common: return "Common";
        case PetTier::Rare: return "Rare";
        case PetTier::Epic: return "Epic";
        case PetTier::Legendary: return "Legendary";
    }
    return std::to_string(static_cast<int32_t>(tier));
}

}  // namespace game
