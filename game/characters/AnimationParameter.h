// The animator parameters a character can be driven by, and how an animator declares each one.
// A member's name is the parameter's name in the animator; the stored values must not change.
#pragma once
#include <cstdint>
#include <string_view>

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

// The member's name as spelled above ("Moving"); the decimal value for a number outside the
// enumeration, so a stray value still names a (missing) parameter instead of crashing.
std::string_view ToString(AnimationParameter parameter);

enum class AnimatorParameterType : int32_t { Float = 0, Bool = 1, Int = 2, Trigger = 3 };

}  // namespace game
