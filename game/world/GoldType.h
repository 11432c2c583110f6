// GoldType: the kinds of gold pickup, from the smallest to the richest. The values are stored and
// must not change.
#pragma once
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

enum class GoldType : int32_t { Coin = 0, Stack = 1, Pouch = 2, Bag = 3, Safe = 4 };

inline constexpr int32_t kGoldTypeCount = 5;

template <>
struct EnumTable<GoldType> {
    static constexpr std::string_view names[] = {"Coin", "Stack", "Pouch", "Bag", "Safe"};
};
static_assert(EnumNames<GoldType>::kCount == kGoldTypeCount);

}  // namespace game
