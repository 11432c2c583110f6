// AnimatorController: a small state machine built in code that an Animator runs — parameters,
// layers of states, transitions on parameter conditions, and state events. There are no clips:
// each state is a pose function of time that writes offsets for the bones the controller names.
//
// Index
//   Parameters   AddParameter(name, type, default)          — Float, Int, Bool or Trigger
//   Bones        AddBone(path)                              — "" is the animator's own transform;
//                                                             otherwise a child found by name or path
//   Blend shapes AddBlendShape(name)                        — channels the Animator hands to a sink
//   Layers       AddLayer(name, weight)                     — layer 0 exists from the start ("Base")
//   States       AddState(layer, name, pose, length, loop)  — the first state of a layer is its default
//   Transitions  AddTransition(layer, from, to)             — returns a builder: .When("Attack")...
//                AddAnyStateTransition(layer, to)
//   Events       AddEvent(layer, state, normalizedTime, name)
//
// Poses are offsets from the bone's rest pose (the pose the object had before the animator moved
// it): position in local units, rotation as Euler degrees, scale as a fraction (0.1 = 10% larger,
// -1 = scaled to nothing), blend-shape weights in 0..100. Offsets of crossfading states and of
// layers add up, each scaled by its weight, so poses compose without knowing about each other.
//
// A controller is immutable once handed to an Animator (it is shared between all animators of one
// character kind); build it fully first. Building errors (unknown parameter names, bad indices) are
// logged and leave the controller usable: a transition with a bad condition is never taken.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Animator;
class AnimatorController;

enum class AnimatorControllerParameterType : int32_t { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int32_t nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode : uint8_t {
    If,        // bool or trigger is set
    IfNot,     // bool is clear
    Greater,   // float or int > threshold
    Less,      // float or int < threshold
    Equals,    // int == threshold
    NotEqual,  // int != threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int32_t parameter = -1;  // index into the controller's parameters; -1: never true
    float threshold = 0.0f;
};

inline constexpr int kMaxAnimatorBones = 16;
inline constexpr int kMaxAnimatorBlendShapes = 4;
inline constexpr int kAnyState = -1;

struct BonePose {
    Vector3 position;  // added to the rest local position
    Vector3 rotation;  // Euler degrees applied after the rest local rotation
    Vector3 scale;     // rest local scale x (1 + scale), per axis
};

struct Pose {
    std::array<BonePose, kMaxAnimatorBones> bones{};
    std::array<float, kMaxAnimatorBlendShapes> blendShapes{};
    void Clear() { *this = Pose{}; }
};

// What a pose function sees. `animator` gives read access to parameters (GetFloat etc.).
struct PoseContext {
    float time = 0.0f;            // seconds since the state was entered (after speed)
    float normalizedTime = 0.0f;  // time / length; for a non-looping state held at 1 once it ends
    const Animator* animator = nullptr;
};

// Writes offsets into `out`, which arrives cleared. Must not allocate: it runs every frame.
using PoseFunction = std::function<void(const PoseContext&, Pose& out)>;

struct AnimatorTransition {
    int32_t destination = -1;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;    // normalised time of the source state (each loop for looping states)
    float duration = 0.1f;    // crossfade seconds; 0 switches at once
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorStateEventDef {
    float normalizedTime = 1.0f;  // within one cycle, 0..1
    std::string name;
    int32_t nameHash = 0;
};

struct AnimatorState {
    std::string name;
    int32_t nameHash = 0;
    float length = 1.0f;  // seconds of one cycle
    bool loop = true;
    float speed = 1.0f;
    int32_t speedParameter = -1;  // a Float parameter multiplying speed, or -1
    PoseFunction pose;            // may be empty (no offsets)
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorStateEventDef> events;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int32_t defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before the current state's
};

// Fluent set-up of one transition; valid until the next transition is added to the same list.
class TransitionBuilder {
public:
    TransitionBuilder& When(std::string_view parameter);     // bool or trigger set
    TransitionBuilder& WhenNot(std::string_view parameter);  // bool clear
    TransitionBuilder& Greater(std::string_view parameter, float threshold);
    TransitionBuilder& Less(std::string_view parameter, float threshold);
    TransitionBuilder& Equals(std::string_view parameter, int32_t value);
    TransitionBuilder& NotEqual(std::string_view parameter, int32_t value);
    TransitionBuilder& ExitTime(float normalizedTime);
    TransitionBuilder& Duration(float seconds);
    TransitionBuilder& CanTransitionToSelf(bool value);

private:
    friend class AnimatorController;
    TransitionBuilder(AnimatorController* c, AnimatorTransition* t) : controller_(c), transition_(t) {}
    TransitionBuilder& Add(AnimatorConditionMode mode, std::string_view parameter, float threshold);
    AnimatorController* controller_;
    AnimatorTransition* transition_;  // null when the transition could not be made
};

class AnimatorController {
public:
    explicit AnimatorController(std::string_view name = "Controller");

    const std::string& name() const { return name_; }

    // Returns the parameter's index, or -1 (logged) when the name is already taken.
    int AddParameter(std::string_view name, AnimatorControllerParameterType type, float defaultValue = 0.0f);
    int parameterCount() const { return static_cast<int>(parameters_.size()); }
    const AnimatorControllerParameter& parameter(int index) const { return parameters_[index]; }
    int FindParameter(int32_t nameHash) const;
    int FindParameter(std::string_view name) const;

    // Returns the bone's index (at most kMaxAnimatorBones), or -1 when full.
    int AddBone(std::string_view path);
    int boneCount() const { return static_cast<int>(bones_.size()); }
    const std::string& bonePath(int index) const { return bones_[index]; }

    int AddBlendShape(std::string_view name);
    int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    const std::string& blendShapeName(int index) const { return blendShapes_[index]; }

    int AddLayer(std::string_view name, float defaultWeight = 1.0f);
    int layerCount() const { return static_cast<int>(layers_.size()); }
    const AnimatorLayer& layer(int index) const { return layers_[index]; }

    // Returns the state's index within the layer, or -1 (logged) for a bad layer.
    int AddState(int layer, std::string_view name, PoseFunction pose, float length = 1.0f, bool loop = true);
    void SetDefaultState(int layer, int state);
    // Scales the state's playback by a Float parameter (e.g. a walk cycle by "Speed").
    void SetSpeedParameter(int layer, int state, std::string_view parameter);
    void SetStateSpeed(int layer, int state, float speed);
    int FindState(int layer, int32_t nameHash) const;

    // `from` may be kAnyState. Bad indices are logged; the builder then does nothing.
    TransitionBuilder AddTransition(int layer, int from, int to, float duration = 0.1f);
    TransitionBuilder AddAnyStateTransition(int layer, int to, float duration = 0.1f);
    void AddEvent(int layer, int state, float normalizedTime, std::string_view name);

private:
    friend class TransitionBuilder;
    bool ValidState(int layer, int state, const char* what) const;

    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<std::string> bones_;
    std::vector<std::string> blendShapes_;
    std::vector<AnimatorLayer> layers_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
