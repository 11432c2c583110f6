// Shared pieces of the pet tests: a kind definition with just its name and tier, the rest default.
#pragma once
#include "game/pets/PetContent.h"

namespace game::testing {

inline PetKindDef Kind(const char* name, PetTier tier) {
    PetKindDef k;
    k.name = name;
    k.tier = tier;
    return k;
}

}  // namespace game::testing
