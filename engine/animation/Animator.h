// Animator: runs an AnimatorController on its object — holds the parameter values, advances each
// layer's state machine once a frame and moves the controller's bones (child transforms, the
// object's own transform) and blend-shape weights.
//
// Index
//   Set-up       setController(ptr), Rebind(), SetBlendShapeSink(fn)
//   Parameters   StringToHash, Set/GetFloat, Set/GetBool, Set/GetInteger, SetTrigger/ResetTrigger
//                (by hash or by name), parameterCount, GetParameter(i), HasParameter
//   Layers       layerCount, SetLayerWeight, GetLayerWeight
//   Playback     speed, updateMode, Play, CrossFade, GetCurrentAnimatorStateInfo, IsInTransition
//   Events       onStateEvent — a state event (e.g. "HatchEnd") was passed this frame
//
// When it runs: every enabled Animator is evaluated in the frame loop's Animation phase, after
// LateUpdate, with the frame's scaled time (or unscaled, by updateMode) times `speed`. Parameters
// set during the frame are seen by that frame's evaluation. Events are delivered after the frame's
// pose is applied, so a handler may Play, set parameters or switch the object off.
//
// Rest pose: each bone's offsets are applied to the pose it had before the animator moved it. When
// game code moves a bone (e.g. shrinks a crystal's scale) the animator takes the new value as the
// bone's rest pose, so code and animation combine. On disable the bones return to their rest pose;
// on enable every layer restarts in its default state (parameter values are kept, triggers cleared).
//
// Bones are looked up (by name/path under this object) the first time the animator runs after
// setController or Rebind; call Rebind after adding or replacing animated children later on.
// Missing bones are skipped. Unknown parameters and type mismatches are logged once per animator.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"

namespace engine {

enum class AnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

struct AnimatorStateInfo {
    int32_t nameHash = 0;
    float normalizedTime = 0.0f;  // grows past 1 as a looping state repeats
    float length = 0.0f;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

struct AnimatorEvent {
    std::string_view name;   // the event's name as the controller spells it
    int32_t nameHash = 0;
    int32_t stateNameHash = 0;
    int32_t layerIndex = 0;
    Animator* animator = nullptr;
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller);
    ~Animator() override;

    // A stable 32-bit id of a name (FNV-1a): the same on every run and platform. Cache it.
    static int32_t StringToHash(std::string_view name);

    // --- Set-up -------------------------------------------------------------------------------
    // Resets parameters to the controller's defaults and every layer to its default state.
    void setController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }
    // Looks the bones up again at the next evaluation.
    void Rebind() { bindPending_ = true; }
    // Receives blend-shape weights (channel index of the controller, weight 0..100) when they change.
    void SetBlendShapeSink(std::function<void(int channel, float weight)> sink) { blendSink_ = std::move(sink); }

    // --- Parameters ---------------------------------------------------------------------------
    void SetFloat(int32_t id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetBool(int32_t id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int32_t id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetInteger(int32_t id, int32_t value);
    void SetInteger(std::string_view name, int32_t value) { SetInteger(StringToHash(name), value); }
    int32_t GetInteger(int32_t id) const;
    int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    // A trigger stays set until a transition that tests it is taken, or until ResetTrigger.
    void SetTrigger(int32_t id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(int32_t id) const;

    int parameterCount() const;
    // The i-th parameter of the controller (name, nameHash, type). i must be < parameterCount().
    const AnimatorControllerParameter& GetParameter(int index) const;
    bool HasParameter(int32_t id) const;

    // --- Layers -------------------------------------------------------------------------------
    int layerCount() const { return static_cast<int>(layers_.size()); }
    void SetLayerWeight(int layerIndex, float weight);  // clamped to 0..1; bad index ignored
    float GetLayerWeight(int layerIndex) const;         // 0 for a bad index

    // --- Playback -----------------------------------------------------------------------------
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Jumps to a state at once. layer -1: the first layer that has it. Unknown names are logged.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int32_t stateNameHash, int layer = -1, float normalizedTime = 0.0f);
    // Fades into a state over `duration` seconds.
    void CrossFade(std::string_view stateName, float duration, int layer = -1);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // empty when not in transition
    bool IsInTransition(int layer) const;

    // Advances the state machines by deltaTime seconds (before `speed`) and applies the pose.
    // The frame loop calls it; tests may call it directly.
    void Evaluate(float deltaTime);

    // --- Events -------------------------------------------------------------------------------
    Action<const AnimatorEvent&> onStateEvent;

    // Every enabled animator, evaluated by the Animation hook (which registers itself on first use).
    static void EvaluateAll();
    static int activeCount();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParamValue {
        float f = 0.0f;
        int32_t i = 0;
        bool b = false;
    };
    struct LayerRuntime {
        int32_t current = -1;
        float time = 0.0f;      // seconds in the current state
        float prevNorm = 0.0f;  // normalised time before this frame's advance
        int32_t next = -1;      // destination while crossfading
        float nextTime = 0.0f;
        float nextPrevNorm = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        float weight = 1.0f;
    };
    struct Bone {
        Ref<Transform> transform;
        Vector3 restPosition, restScale, lastPosition, lastScale;
        Quaternion restRotation, lastRotation;
        bool written = false;
    };
    struct PendingEvent {
        const AnimatorStateEventDef* def;
        int32_t stateHash;
        int32_t layer;
    };
    static constexpr int kMaxPendingEvents = 16;

    int FindParam(int32_t id, AnimatorControllerParameterType type, bool warn) const;
    void WarnOnce(int32_t id, const char* what) const;
    void ResetStates();
    void EnterState(LayerRuntime& rt, int32_t state, float normalizedTime, int layerIndex);
    void Unregister();
    void BeginTransition(int layerIndex, LayerRuntime& rt, const AnimatorTransition& t);
    bool ConditionsHold(const AnimatorTransition& t) const;
    float StateSpeed(const AnimatorState& s) const;
    void Advance(int layerIndex, const AnimatorState& s, float& time, float& prevNorm, float dt);
    void EvaluatePose(const AnimatorState& s, float time, Pose& scratch) const;
    void Bind();
    void ApplyPose();
    void RestoreRest();
    void DispatchEvents();

    AnimatorControllerPtr controller_;
    std::vector<ParamValue> params_;
    std::vector<LayerRuntime> layers_;
    std::array<Bone, kMaxAnimatorBones> bones_{};
    std::array<float, kMaxAnimatorBlendShapes> lastBlend_{};
    std::function<void(int, float)> blendSink_;
    Pose pose_;
    Pose scratch_;
    std::array<PendingEvent, kMaxPendingEvents> pending_{};
    int pendingCount_ = 0;
    uint64_t consumedTriggers_ = 0;  // by parameter index, cleared after the frame's transitions
    bool bindPending_ = true;
    mutable bool warned_ = false;
    int32_t registryIndex_ = -1;
};

}  // namespace engine
