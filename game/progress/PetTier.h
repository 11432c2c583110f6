// A pet's rarity tier. Stored in the save file as a 32-bit value: the numbers must not change.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/EnumNames.h"

namespace game {

enum class PetTier : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

template <>
struct EnumTable<PetTier> {
    static constexpr std::string_view names[] = {"Common", "Rare", "Epic", "Legendary"};
};

}  // namespace game
