// The kinds of upgrade track. Stored in the save file as a 32-bit value: the numbers must not change.
#pragma once

#include <cstdint>
#include <string>

namespace game {

enum class UpgradeType : int32_t { Damage = 0, Magnet = 1 };

// "Damage", "Magnet"; the number itself for a value outside the enumeration.
std::string ToString(UpgradeType type);

}  // namespace game
