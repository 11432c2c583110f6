/*
 * Builds the data an Animator plays: each call appends to a list, and later calls refer to earlier
 * entries by index or by name hash. Names are resolved at the moment of the call, so a parameter
 * must be added before a condition or speed setting that mentions it, and a state before its
 * transitions and events. Indices stay good because nothing here removes or reorders entries. Bad
 * indices and names are logged and leave what was built before in place.
 */
#include "engine/animation/AnimatorController.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/log/Debug.h"

namespace engine {

namespace {
// Trigger consumption is tracked in one 64-bit mask per animator.
constexpr int kMaxParameters = 64;
}  // namespace

AnimatorController::AnimatorController(std::string_view name) : name_(name) {
    AddLayer("Base", 1.0f);
}

// The name is compared by hash, so two names with the same hash count as duplicates. The one float
// default is stored in three forms: 2.7 gives defaultFloat 2.7, defaultInt 2 (cut towards zero)
// and, for a Bool, true. A Trigger's defaultBool stays false whatever value is passed.
int AnimatorController::AddParameter(std::string_view name, AnimatorControllerParameterType type, float defaultValue) {
    const int32_t hash = Animator::StringToHash(name);
    if (FindParameter(hash) >= 0) {
        Debug::LogError("Animator controller '" + name_ + "': parameter '" + std::string(name) + "' already exists");
        return -1;
    }
    // Index 63 is the last one accepted, since each parameter needs its own bit in the mask.
    if (parameterCount() >= kMaxParameters) {
        Debug::LogError("Animator controller '" + name_ + "': too many parameters");
        return -1;
    }
    AnimatorControllerParameter p;
    p.name = name;
    p.nameHash = hash;
    p.type = type;
    p.defaultFloat = defaultValue;
    p.defaultInt = static_cast<int32_t>(defaultValue);
    p.defaultBool = defaultValue != 0.0f && type == AnimatorControllerParameterType::Bool;
    parameters_.push_back(std::move(p));
    return parameterCount() - 1;
}

int AnimatorController::FindParameter(int32_t nameHash) const {
    for (int i = 0; i < parameterCount(); ++i)
        if (parameters_[i].nameHash == nameHash) return i;
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const { return FindParameter(Animator::StringToHash(name)); }

// A path added before gives back its existing index, so several states can ask for the same bone
// and share one slot. The search comes ahead of the limit check, which lets a known path succeed
// even when all 16 slots are used.
int AnimatorController::AddBone(std::string_view path) {
    for (int i = 0; i < boneCount(); ++i)
        if (bones_[i] == path) return i;
    if (boneCount() >= kMaxAnimatorBones) {
        Debug::LogError("Animator controller '" + name_ + "': too many bones");
        return -1;
    }
    bones_.emplace_back(path);
    return boneCount() - 1;
}

int AnimatorController::AddBlendShape(std::string_view name) {
    if (blendShapeCount() >= kMaxAnimatorBlendShapes) {
        Debug::LogError("Animator controller '" + name_ + "': too many blend shapes");
        return -1;
    }
    blendShapes_.emplace_back(name);
    return blendShapeCount() - 1;
}

int AnimatorController::AddLayer(std::string_view name, float defaultWeight) {
    AnimatorLayer l;
    l.name = name;
    l.defaultWeight = defaultWeight < 0.0f ? 0.0f : (defaultWeight > 1.0f ? 1.0f : defaultWeight);
    layers_.push_back(std::move(l));
    return layerCount() - 1;
}

bool AnimatorController::ValidState(int layer, int state, const char* what) const {
    // The layer is tested before layers_[layer] is read, and the short-circuit keeps a bad layer
    // from being used as an index. `what` names the calling method in the log.
    if (layer < 0 || layer >= layerCount() || state < 0 || state >= static_cast<int>(layers_[layer].states.size())) {
        Debug::LogError("Animator controller '" + name_ + "': " + what + ": no state " + std::to_string(state) +
                        " in layer " + std::to_string(layer));
        return false;
    }
    return true;
}

int AnimatorController::AddState(int layer, std::string_view name, PoseFunction pose, float length, bool loop) {
    if (layer < 0 || layer >= layerCount()) {
        Debug::LogError("Animator controller '" + name_ + "': AddState: no layer " + std::to_string(layer));
        return -1;
    }
    AnimatorState s;
    s.name = name;
    s.nameHash = Animator::StringToHash(name);
    // The floor of 0.0001 seconds keeps time / length finite for a zero or negative length; a NaN
    // length fails the comparison and gets the floor too.
    s.length = length > 1e-4f ? length : 1e-4f;
    s.loop = loop;
    s.pose = std::move(pose);
    auto& states = layers_[layer].states;
    states.push_back(std::move(s));
    return static_cast<int>(states.size()) - 1;
}

void AnimatorController::SetDefaultState(int layer, int state) {
    if (ValidState(layer, state, "SetDefaultState")) layers_[layer].defaultState = state;
}

void AnimatorController::SetSpeedParameter(int layer, int state, std::string_view parameter) {
    if (!ValidState(layer, state, "SetSpeedParameter")) return;
    // The parameter is resolved to an index now, so it must exist already. On failure the state
    // keeps the speed parameter it had.
    const int p = FindParameter(parameter);
    if (p < 0 || parameters_[p].type != AnimatorControllerParameterType::Float) {
        Debug::LogError("Animator controller '" + name_ + "': speed parameter '" + std::string(parameter) +
                        "' is not a Float parameter");
        return;
    }
    layers_[layer].states[state].speedParameter = p;
}

void AnimatorController::SetStateSpeed(int layer, int state, float speed) {
    if (ValidState(layer, state, "SetStateSpeed")) layers_[layer].states[state].speed = speed;
}

// Quiet, unlike ValidState: a bad layer or an unknown hash just gives -1. If states share a name,
// the one added first is found.
int AnimatorController::FindState(int layer, int32_t nameHash) const {
    if (layer < 0 || layer >= layerCount()) return -1;
    const auto& states = layers_[layer].states;
    for (int i = 0; i < static_cast<int>(states.size()); ++i)
        if (states[i].nameHash == nameHash) return i;
    return -1;
}

TransitionBuilder AnimatorController::AddTransition(int layer, int from, int to, float duration) {
    // kAnyState is -1, which ValidState would reject as a state index, so the source check is
    // skipped for it. The null builder lets a chain such as .When(...).Duration(...) run on
    // without effect after the error.
    if (!ValidState(layer, to, "AddTransition") || (from != kAnyState && !ValidState(layer, from, "AddTransition")))
        return TransitionBuilder(this, nullptr);
    AnimatorTransition t;
    t.destination = to;
    t.duration = duration < 0.0f ? 0.0f : duration;
    auto& list = from == kAnyState ? layers_[layer].anyStateTransitions : layers_[layer].states[from].transitions;
    list.push_back(std::move(t));
    return TransitionBuilder(this, &list.back());
}

TransitionBuilder AnimatorController::AddAnyStateTransition(int layer, int to, float duration) {
    return AddTransition(layer, kAnyState, to, duration);
}

void AnimatorController::AddEvent(int layer, int state, float normalizedTime, std::string_view name) {
    if (!ValidState(layer, state, "AddEvent")) return;
    AnimatorStateEventDef e;
    // Out-of-range times move to the nearest end of the cycle: 1.3 becomes 1 and -0.2 becomes 0.
    e.normalizedTime = normalizedTime < 0.0f ? 0.0f : (normalizedTime > 1.0f ? 1.0f : normalizedTime);
    e.name = name;
    e.nameHash = Animator::StringToHash(name);
    layers_[layer].states[state].events.push_back(std::move(e));
}

// --- TransitionBuilder --------------------------------------------------------------------------

TransitionBuilder& TransitionBuilder::Add(AnimatorConditionMode mode, std::string_view parameter, float threshold) {
    if (!transition_) return *this;
    AnimatorCondition c;
    c.mode = mode;
    c.threshold = threshold;
    c.parameter = controller_->FindParameter(parameter);
    if (c.parameter < 0) {
        Debug::LogError("Animator controller '" + controller_->name() + "': transition condition on unknown parameter '" +
                        std::string(parameter) + "'");
    } else {
        using T = AnimatorControllerParameterType;
        const T type = controller_->parameter(c.parameter).type;
        // Pairs each mode with the types it can test. Equals on a Float or WhenNot on a Trigger,
        // for example, is refused.
        const bool ok = (mode == AnimatorConditionMode::If && (type == T::Bool || type == T::Trigger)) ||
                        (mode == AnimatorConditionMode::IfNot && type == T::Bool) ||
                        ((mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less) &&
                         (type == T::Float || type == T::Int)) ||
                        ((mode == AnimatorConditionMode::Equals || mode == AnimatorConditionMode::NotEqual) && type == T::Int);
        if (!ok) {
            Debug::LogError("Animator controller '" + controller_->name() + "': condition does not suit the type of '" +
                            std::string(parameter) + "'");
            c.parameter = -1;
        }
    }
    // A refused condition is stored too, with index -1, which counts as never true. Leaving it out
    // would loosen the transition: one whose single condition had a misspelt name would end up
    // with no condition at all.
    transition_->conditions.push_back(c);
    return *this;
}

TransitionBuilder& TransitionBuilder::When(std::string_view p) { return Add(AnimatorConditionMode::If, p, 0.0f); }
TransitionBuilder& TransitionBuilder::WhenNot(std::string_view p) { return Add(AnimatorConditionMode::IfNot, p, 0.0f); }
TransitionBuilder& TransitionBuilder::Greater(std::string_view p, float v) { return Add(AnimatorConditionMode::Greater, p, v); }
TransitionBuilder& TransitionBuilder::Less(std::string_view p, float v) { return Add(AnimatorConditionMode::Less, p, v); }
TransitionBuilder& TransitionBuilder::Equals(std::string_view p, int32_t v) {
    return Add(AnimatorConditionMode::Equals, p, static_cast<float>(v));
}
TransitionBuilder& TransitionBuilder::NotEqual(std::string_view p, int32_t v) {
    return Add(AnimatorConditionMode::NotEqual, p, static_cast<float>(v));
}
// Negative times become 0, but there is no upper limit, so 1.5 is kept as given.
TransitionBuilder& TransitionBuilder::ExitTime(float t) {
    if (transition_) {
        transition_->hasExitTime = true;
        transition_->exitTime = t < 0.0f ? 0.0f : t;
    }
    return *this;
}
TransitionBuilder& TransitionBuilder::Duration(float s) {
    if (transition_) transition_->duration = s < 0.0f ? 0.0f : s;
    return *this;
}
TransitionBuilder& TransitionBuilder::CanTransitionToSelf(bool v) {
    if (transition_) transition_->canTransitionToSelf = v;
    return *this;
}

}  // namespace engine
