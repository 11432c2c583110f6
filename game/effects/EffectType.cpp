/*
 * Translates effect types to names and back through one table indexed by the type's integer value.
 */
#include "game/effects/EffectType.h"

#include <array>

namespace game {

namespace {
// Order is binding: entry 5 must name the type whose value is 5.
constexpr std::array<std::string_view, kEffectTypeCount> kNames = {
    "Confetti",         "MergeEffect",     "UpdatedItem",          "SpendMoneyOnItem", "Hit",
    "Coin",             "HitCoin",         "EquipedItem",          "CoinsEarnedText",  "GridUnlocked",
    "ExperienceEarnedText", "EngineSmoke", "EngineFire",           "CollectRareItem",  "MachineUpgraded",
    "CameraShake",      "Correct",         "Smiley",               "FallingLeaves",    "BalloonInflate",
    "GrassCut",         "DamageText",      "CollectableDestroyed",
};
}  // namespace

std::string_view EffectTypeName(EffectType type) {
    // Checked before indexing, since an enum variable can hold a value outside its list.
    auto i = static_cast<int32_t>(type);
    return i >= 0 && i < kEffectTypeCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<EffectType> EffectTypeFromName(std::string_view name) {
    // Matching is exact, so "coin" does not find "Coin".
    for (int32_t i = 0; i < kEffectTypeCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<EffectType>(i);
    return std::nullopt;
}

}  // namespace game
