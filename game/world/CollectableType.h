// CollectableType: the kinds of crystal. The values are stored and must not change.
#pragma once
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

enum class CollectableType : int32_t { GoldCrystal = 0, BlueCrystal = 1, PurpleCrystal = 2, NeonCrystal = 3 };

inline constexpr int32_t kCollectableTypeCount = 4;

template <>
struct EnumTable<CollectableType> {
    static constexpr std::string_view names[] = {"GoldCrystal", "BlueCrystal", "PurpleCrystal", "NeonCrystal"};
};
static_assert(EnumNames<CollectableType>::kCount == kCollectableTypeCount);

}  // namespace game
