// The animator parameters a character can be driven by, and how an animator declares each one.
// A member's name is the parameter's name in the animator; the stored values must not change.
#pragma once
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

enum class AnimationParameter : int32_t {
    Idle = 0,
    Wait = 1,
    Boared = 2,
    Walk = 3,
    Run = 4,
    Jump = 5,
    Cry = 6,
    Angry = 7,
    Happy = 8,
    Laugh = 9,
    Sleep = 10,
    StandUp = 11,
    SitDown = 12,
    Exciting = 13,
    Climb = 14,
    Crouch = 15,
    Swim = 16,
    Attack = 17,
    TakeDamage = 18,
    Die = 19,
    Interact = 20,
    Dance = 21,
    Wave = 22,
    Push = 23,
    Pull = 24,
    CastSpell = 25,
    Block = 26,
    Dodge = 27,
    Sneak = 28,
    Sprint = 29,
    DoingHandWorkk = 30,
    MovementType = 31,
    Speed = 32,
    Cleaning = 33,
    HairWork = 34,
    SitWashing = 35,
    HoldingBoxes = 36,
    DoingWork = 37,
    SitCutting = 38,
    Repairing = 39,
    EquipmentVariation = 40,
    Equipment = 41,
    Moving = 42,
};

inline constexpr int32_t kAnimationParameterCount = 43;

// The member's name as spelled above ("Moving"); ToString gives the decimal value for a number
// outside the enumeration, so a stray value still names a (missing) parameter instead of crashing.
template <>
struct EnumTable<AnimationParameter> {
    static constexpr std::string_view names[] = {
    "Idle",        "Wait",       "Boared",     "Walk",         "Run",          "Jump",
    "Cry",         "Angry",      "Happy",      "Laugh",        "Sleep",        "StandUp",
    "SitDown",     "Exciting",   "Climb",      "Crouch",       "Swim",         "Attack",
    "TakeDamage",  "Die",        "Interact",   "Dance",        "Wave",         "Push",
    "Pull",        "CastSpell",  "Block",      "Dodge",        "Sneak",        "Sprint",
    "DoingHandWorkk", "MovementType", "Speed", "Cleaning",     "HairWork",     "SitWashing",
    "HoldingBoxes", "DoingWork", "SitCutting", "Repairing",    "EquipmentVariation", "Equipment",
    "Moving"
    };
};
static_assert(EnumNames<AnimationParameter>::kCount == kAnimationParameterCount);

enum class AnimatorParameterType : int32_t { Float = 0, Bool = 1, Int = 2, Trigger = 3 };

}  // namespace game
