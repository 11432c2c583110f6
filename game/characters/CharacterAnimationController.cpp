/*
 * Turns a parameter name and a boxed value into a typed animator call. A request finds its entry
 * in the character's list, the entry's type picks the branch, and the value is unpacked and
 * checked there before the animator is reached. The entry also holds the cached hash that the
 * animator calls use.
 */
#include "game/characters/CharacterAnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/log/Debug.h"

namespace game {

int32_t AnimationStateConfig::GetAnimationHash() {
    if (HASH_PARAMETER == 0) HASH_PARAMETER = engine::Animator::StringToHash(GetAnimationString());
    return HASH_PARAMETER;
}

void CharacterAnimationController::Awake() { animator_.reset(GetComponent<engine::Animator>()); }

// The pointer leads into the vector itself, so a hash cached through it stays with the entry.
// Adding or removing entries can invalidate it, so don't keep it across such changes.
AnimationStateConfig* CharacterAnimationController::GetAnimationConfig(AnimationParameter state) {
    for (AnimationStateConfig& config : animationConfigs)
        if (config.animationParameter == state) return &config;
    return nullptr;
}

void CharacterAnimationController::SetAnimationState(AnimationParameter state, AnimValue value) {
    AnimationStateConfig* config = GetAnimationConfig(state);
    if (!config) return;
    SetAnimationStateConfig(*config, value);
}

void CharacterAnimationController::SetAnimationStateConfig(AnimationStateConfig& config, AnimValue value) {
    engine::Animator* anim = animator_.get();
    switch (config.parameterType) {
        case AnimatorParameterType::Float: {
            // An empty value is caught before it is dereferenced, and get_if gives null for any
            // other held type, so both end in the warning. The check comes before the animator
            // test, so a wrong type is reported even on a character without an animator.
            const float* v = value ? std::get_if<float>(&*value) : nullptr;
            if (!v) {
                engine::Debug::LogWarning("Invalid value type for Float parameter.");
                return;
            }
            if (anim) anim->SetFloat(config.GetAnimationHash(), *v);
            return;
        }
        case AnimatorParameterType::Bool: {
            const bool* v = value ? std::get_if<bool>(&*value) : nullptr;
            if (!v) {
                engine::Debug::LogWarning("Invalid value type for Bool parameter.");
                return;
            }
            if (anim) anim->SetBool(config.GetAnimationHash(), *v);
            return;
        }
        case AnimatorParameterType::Int: {
            const int32_t* v = value ? std::get_if<int32_t>(&*value) : nullptr;
            if (!v) {
                engine::Debug::LogWarning("Invalid value type for Int parameter.");
                return;
            }
            if (anim) anim->SetInteger(config.GetAnimationHash(), *v);
            return;
        }
        // A trigger carries no value, so whatever was passed is ignored without a warning.
        case AnimatorParameterType::Trigger:
            if (anim) anim->SetTrigger(config.GetAnimationHash());
            return;
    }
    // Any other stored type value: nothing to set.
}

void CharacterAnimationController::SetLayerWight(int32_t layerIndex, float layerWight) {
    if (engine::Animator* anim = animator_.get()) anim->SetLayerWeight(layerIndex, layerWight);
}

}  // namespace game
