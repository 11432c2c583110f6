// CharacterAnimationController: the one place a character (the player or a pet) sets its animator's
// parameters. Callers name a parameter by AnimationParameter and pass a boxed value; the character's
// own list says which parameters its animator has and of which type, so the player and the pets can
// share calls while their animators differ.
//
//   controller->SetAnimationState(AnimationParameter::Moving, true);     // Bool entry
//   controller->SetAnimationState(AnimationParameter::Speed, 0.7f);      // Float entry
//   controller->SetAnimationState(AnimationParameter::Attack, {});       // Trigger entry
//
// The value's type must match the entry exactly (an int for a Float entry is rejected with a
// warning, not converted). A parameter missing from the list is ignored without a message. The
// animator is taken from the same object at the creation step and may be absent.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/characters/AnimationParameter.h"

namespace engine {
class Animator;
}

namespace game {

// A boxed animator value: a float, a bool or a 32-bit int, or none (triggers).
using AnimValue = std::optional<std::variant<float, bool, int32_t>>;

// One parameter a character's animator declares.
struct AnimationStateConfig {
    AnimationParameter animationParameter = AnimationParameter::Idle;
    float animationTime = 1.0f;  // kept with the entry (0..5); nothing reads it
    AnimatorParameterType parameterType = AnimatorParameterType::Float;

    AnimationStateConfig() = default;
    AnimationStateConfig(AnimationParameter parameter, AnimatorParameterType type, float time = 1.0f)
        : animationParameter(parameter), animationTime(time), parameterType(type) {}

    // The parameter's name in the animator ("Moving").
    std::string GetAnimationString() const { return ToString(animationParameter); }
    // The animator's id of that name, computed on first use and cached (an id of 0 is recomputed).
    int32_t GetAnimationHash();

private:
    int32_t HASH_PARAMETER = 0;
};

class CharacterAnimationController : public engine::Component {
public:
    // Searched in order; the first entry for a parameter wins.
    std::vector<AnimationStateConfig> animationConfigs;

    // Sets one parameter if the character's list has it.
    void SetAnimationState(AnimationParameter state, AnimValue value);
    // The first entry for `state`, or null.
    AnimationStateConfig* GetAnimationConfig(AnimationParameter state);
    // Sets the parameter that `animationStateConfig` describes, after checking the value's type.
    void SetAnimationStateConfig(AnimationStateConfig& animationStateConfig, AnimValue value);
    // Weight of one animator layer (when there is an animator).
    void SetLayerWight(int32_t layerIndex, float layerWight);

    engine::Animator* animator() const { return animator_.get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace game
