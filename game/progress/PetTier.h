// A pet's rarity tier. Stored in the save file as a 32-bit value: the numbers must not change.
#pragma once

#include <cstdint>
#include <string>

namespace game {

enum class PetTier : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

// "Common" ... "Legendary"; the number itself for a value outside the enumeration.
std::string ToString(PetTier tier);

}  // namespace game
