// EffectType: the kinds of pooled world effects. The integer values are stored and must not change.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

enum class EffectType : int32_t {
    Confetti = 0,
    MergeEffect = 1,
    UpdatedItem = 2,
    SpendMoneyOnItem = 3,
    Hit = 4,
    Coin = 5,
    HitCoin = 6,
    EquipedItem = 7,
    CoinsEarnedText = 8,
    GridUnlocked = 9,
    ExperienceEarnedText = 10,
    EngineSmoke = 11,
    EngineFire = 12,
    CollectRareItem = 13,
    MachineUpgraded = 14,
    CameraShake = 15,
    Correct = 16,
    Smiley = 17,
    FallingLeaves = 18,
    BalloonInflate = 19,
    GrassCut = 20,
    DamageText = 21,
    CollectableDestroyed = 22,
};

inline constexpr int32_t kEffectTypeCount = 23;

template <>
struct EnumTable<EffectType> {
    static constexpr std::string_view names[] = {
    "Confetti",         "MergeEffect",     "UpdatedItem",          "SpendMoneyOnItem", "Hit",
    "Coin",             "HitCoin",         "EquipedItem",          "CoinsEarnedText",  "GridUnlocked",
    "ExperienceEarnedText", "EngineSmoke", "EngineFire",           "CollectRareItem",  "MachineUpgraded",
    "CameraShake",      "Correct",         "Smiley",               "FallingLeaves",    "BalloonInflate",
    "GrassCut",         "DamageText",      "CollectableDestroyed"
    };
};
static_assert(EnumNames<EffectType>::kCount == kEffectTypeCount);

// "Confetti" ... "CollectableDestroyed"; "" for a value outside the enumeration.
inline std::string_view EffectTypeName(EffectType type) { return EnumNames<EffectType>::Name(type); }
// The type of that exact name, or none.
inline std::optional<EffectType> EffectTypeFromName(std::string_view name) { return EnumNames<EffectType>::Find(name); }

// The types whose copies are handed the request's text (ExperienceEarnedText is not one).
inline bool IsTextEffect(EffectType t) {
    return t == EffectType::SpendMoneyOnItem || t == EffectType::CoinsEarnedText || t == EffectType::DamageText;
}
// The types whose copies are handed the request's amount.
inline bool IsCoinEffect(EffectType t) { return t == EffectType::Coin || t == EffectType::HitCoin; }

}  // namespace game
