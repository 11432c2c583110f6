/*
 * Turns an animator parameter's enum value into the name the animator knows it by, with decimal
 * digits for a value outside the enumeration.
 */
#include "game/characters/AnimationParameter.h"

#include <array>
#include <charconv>

namespace game {

namespace {
// Indexed by the enum's numeric value, so the order must match the enum exactly: entry 42 is
// "Moving". The spellings are the lookup keys, odd ones included.
constexpr std::array<std::string_view, kAnimationParameterCount> kNames = {
    "Idle",        "Wait",       "Boared",     "Walk",         "Run",          "Jump",
    "Cry",         "Angry",      "Happy",      "Laugh",        "Sleep",        "StandUp",
    "SitDown",     "Exciting",   "Climb",      "Crouch",       "Swim",         "Attack",
    "TakeDamage",  "Die",        "Interact",   "Dance",        "Wave",         "Push",
    "Pull",        "CastSpell",  "Block",      "Dodge",        "Sneak",        "Sprint",
    "DoingHandWorkk", "MovementType", "Speed", "Cleaning",     "HairWork",     "SitWashing",
    "HoldingBoxes", "DoingWork", "SitCutting", "Repairing",    "EquipmentVariation", "Equipment",
    "Moving",
};
}  // namespace

std::string_view ToString(AnimationParameter parameter) {
    const auto index = static_cast<int32_t>(parameter);
    if (index >= 0 && index < kAnimationParameterCount) return kNames[static_cast<size_t>(index)];
    // Out-of-range values are formatted into a per-thread buffer (all game code is main-thread).
    thread_local char buffer[16];
    // The longest int32_t, "-2147483648", takes 11 characters, so 16 are enough and the error code
    // can be ignored.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), index);
    (void)ec;
    // The view points into the shared buffer: the next out-of-range call on this thread overwrites
    // its text.
    return std::string_view(buffer, static_cast<size_t>(end - buffer));
}

}  // namespace game
