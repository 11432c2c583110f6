// The kinds of upgrade track. Stored in the save file as a 32-bit value: the numbers must not change.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/EnumNames.h"

namespace game {

enum class UpgradeType : int32_t { Damage = 0, Magnet = 1 };

template <>
struct EnumTable<UpgradeType> {
    static constexpr std::string_view names[] = {"Damage", "Magnet"};
};

}  // namespace game
