/*
 * Plays layered state machines and adds the resulting bone and blend-shape offsets to the rest
 * pose of the objects. The first OnEnable hooks EvaluateAll into the animation phase, which walks
 * a shared registry and calls Evaluate on each enabled animator. Evaluate advances the states of
 * the layers, starts transitions from the parameters set by game code, sums the weighted poses,
 * writes them to the transforms and only then sends the events it collected. Swapping the
 * controller or disabling the animator first takes the offsets off again.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <string>

#include "engine/log/Debug.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Every enabled animator. Removal during the walk leaves a hole that is closed afterwards, so a
// state event may switch animators off (or on) while the hook runs.
// Never destroyed: objects torn down during static destruction at exit may still unregister.
std::vector<Animator*>& Registry() {
    static auto* list = new std::vector<Animator*>();
    return *list;
}
// While set, Unregister may only blank a slot: moving the last entry into it could put an animator
// behind the walk, and it would miss its frame.
bool g_walking = false;
bool g_holes = false;
bool g_hooked = false;

// Just before a normalised time, so that an event at the entry time fires on the first advance.
constexpr float kEntryBias = 1e-6f;

using PT = AnimatorControllerParameterType;

// True when a point `at` (+ a whole number of cycles for loops) lies in (before, after].
bool Crossed(float before, float after, float at, bool loop) {
    // For a one-shot the open start and closed end let adjoining steps share a boundary without
    // firing twice. For a loop the floors count the cycles that have reached the point: with at
    // 0.25, before 1.2 and after 1.3 they are 0 and 1, so it was crossed. The test for nAfter >= 0
    // matters for points beyond the first cycle: with at 1.5, before 0.4 and after 0.6 the floors
    // rise from -2 to -1 although the point is not reached yet. Several cycles in one step still
    // count as one crossing.
    if (!loop) return before < at && at <= after;
    const float nAfter = std::floor(after - at);
    return nAfter >= 0.0f && nAfter > std::floor(before - at);
}

// Rotations here are Euler angles, not quaternions, so they can be scaled and summed like
// positions. Only the first `bones` and `shapes` entries are touched.
void AddScaled(Pose& out, const Pose& in, float w, int bones, int shapes) {
    for (int b = 0; b < bones; ++b) {
        out.bones[b].position += in.bones[b].position * w;
        out.bones[b].rotation += in.bones[b].rotation * w;
        out.bones[b].scale += in.bones[b].scale * w;
    }
    for (int s = 0; s < shapes; ++s) out.blendShapes[s] += in.blendShapes[s] * w;
}
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const { return Animator::StringToHash(name) == nameHash; }

// 32-bit FNV-1a over the bytes, case-sensitive. The cast to uint8_t gives non-ASCII bytes the same
// hash whether char is signed or not, and the unsigned arithmetic wraps by design of the hash.
int32_t Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

Animator::Animator(AnimatorControllerPtr controller) { setController(std::move(controller)); }

// Takes the raw pointer out of the registry, which would otherwise dangle; the transforms are not
// restored here, only in OnDisable.
Animator::~Animator() { Unregister(); }

// --- Set-up ---------------------------------------------------------------------------------------

void Animator::setController(AnimatorControllerPtr controller) {
    // Has to come first, while bones_ still holds the old bindings and rest values; once they are
    // cleared below, the old pose could not be taken off.
    RestoreRest();
    controller_ = std::move(controller);
    params_.clear();
    layers_.clear();
    if (controller_) {
        // params_ runs parallel to the controller's parameters, so an index from FindParameter is
        // valid in both.
        params_.resize(controller_->parameterCount());
        for (int i = 0; i < controller_->parameterCount(); ++i) {
            const auto& p = controller_->parameter(i);
            params_[i].f = p.defaultFloat;
            params_[i].i = p.defaultInt;
            params_[i].b = p.defaultBool;
        }
        layers_.resize(controller_->layerCount());
        for (int i = 0; i < controller_->layerCount(); ++i) layers_[i].weight = controller_->layer(i).defaultWeight;
    }
    for (auto& b : bones_) b = Bone{};
    lastBlend_.fill(0.0f);
    ResetStates();
    // Bone paths are looked up at the next Evaluate, not here, because the constructor also comes
    // through this method.
    bindPending_ = true;
    warned_ = false;
}

// Restarts playback: what survives is each layer's weight and the non-trigger parameters. Set
// triggers and undelivered events are dropped, so nothing from before the reset fires after it.
void Animator::ResetStates() {
    for (auto& rt : layers_) {
        const float w = rt.weight;
        rt = LayerRuntime{};
        rt.weight = w;
    }
    if (controller_)
        for (int i = 0; i < controller_->parameterCount(); ++i)
            if (controller_->parameter(i).type == PT::Trigger) params_[i].b = false;
    pendingCount_ = 0;
}

void Animator::Bind() {
    bindPending_ = false;
    RestoreRest();
    const int n = controller_ ? controller_->boneCount() : 0;
    // Goes over the full array, not just the controller's bones, so that slots beyond the bone
    // count hold no old transform. An empty path means the animator's own transform; ApplyPose
    // skips a bone without one.
    for (int b = 0; b < kMaxAnimatorBones; ++b) {
        bones_[b] = Bone{};
        if (b >= n || !gameObject()) continue;
        const std::string& path = controller_->bonePath(b);
        bones_[b].transform.reset(path.empty() ? transform() : transform()->Find(path));
    }
}

// --- Parameters -----------------------------------------------------------------------------------

void Animator::WarnOnce(int32_t id, const char* what) const {
    // One flag serves every id and both messages: after the first warning further bad ids stay
    // silent until setController clears it.
    if (warned_) return;
    warned_ = true;
    const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    Debug::LogWarning("Animator on '" + owner + "': parameter id " + std::to_string(id) + " " + what);
}

// Gives the index into params_, or -1 when there is no controller, no such id or the type does not
// fit. On -1 the setters do nothing and the getters return zero or false.
int Animator::FindParam(int32_t id, AnimatorControllerParameterType type, bool warn) const {
    if (!controller_) return -1;
    const int i = controller_->FindParameter(id);
    if (i < 0) {
        if (warn) WarnOnce(id, "does not exist");
        return -1;
    }
    const PT actual = controller_->parameter(i).type;
    const bool ok = actual == type || (type == PT::Bool && actual == PT::Trigger && !warn);
    if (!ok) {
        if (warn) WarnOnce(id, "is of another type");
        return -1;
    }
    return i;
}

void Animator::SetFloat(int32_t id, float value) {
    if (int i = FindParam(id, PT::Float, true); i >= 0) params_[i].f = value;
}
float Animator::GetFloat(int32_t id) const {
    const int i = FindParam(id, PT::Float, true);
    return i >= 0 ? params_[i].f : 0.0f;
}
void Animator::SetBool(int32_t id, bool value) {
    if (int i = FindParam(id, PT::Bool, true); i >= 0) params_[i].b = value;
}
bool Animator::GetBool(int32_t id) const {
    const int i = FindParam(id, PT::Bool, true);
    return i >= 0 && params_[i].b;
}
void Animator::SetInteger(int32_t id, int32_t value) {
    if (int i = FindParam(id, PT::Int, true); i >= 0) params_[i].i = value;
}
int32_t Animator::GetInteger(int32_t id) const {
    const int i = FindParam(id, PT::Int, true);
    return i >= 0 ? params_[i].i : 0;
}
void Animator::SetTrigger(int32_t id) {
    if (int i = FindParam(id, PT::Trigger, true); i >= 0) params_[i].b = true;
}
void Animator::ResetTrigger(int32_t id) {
    if (int i = FindParam(id, PT::Trigger, true); i >= 0) params_[i].b = false;
}
bool Animator::IsTriggerSet(int32_t id) const {
    // Asks quietly, so probing for a trigger the controller lacks does not use up the single
    // warning.
    const int i = FindParam(id, PT::Trigger, false);
    return i >= 0 && params_[i].b;
}

int Animator::parameterCount() const { return controller_ ? controller_->parameterCount() : 0; }

// Needs a controller and an index below parameterCount(), which is 0 without a controller.
const AnimatorControllerParameter& Animator::GetParameter(int index) const { return controller_->parameter(index); }

bool Animator::HasParameter(int32_t id) const { return controller_ && controller_->FindParameter(id) >= 0; }

// --- Layers ---------------------------------------------------------------------------------------

void Animator::SetLayerWeight(int layerIndex, float weight) {
    if (layerIndex < 0 || layerIndex >= layerCount()) return;
    // A weight of 0 only leaves the layer out of the pose; its states, transitions and events go
    // on running.
    layers_[layerIndex].weight = weight < 0.0f ? 0.0f : (weight > 1.0f ? 1.0f : weight);
}

float Animator::GetLayerWeight(int layerIndex) const {
    return layerIndex >= 0 && layerIndex < layerCount() ? layers_[layerIndex].weight : 0.0f;
}

// --- Playback -------------------------------------------------------------------------------------

void Animator::EnterState(LayerRuntime& rt, int32_t state, float normalizedTime, int layerIndex) {
    // Cuts straight to the state and drops a crossfade in progress. Entering a state of length 2
    // at 0.5 sets the time to 1 and prevNorm just under 0.5, so an event at 0.5 fires on the next
    // advance even if dt is 0.
    const AnimatorState& s = controller_->layer(layerIndex).states[state];
    rt.current = state;
    rt.time = normalizedTime * s.length;
    rt.prevNorm = normalizedTime - kEntryBias;
    rt.next = -1;
    rt.fadeElapsed = rt.fadeDuration = 0.0f;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

// A negative layer searches them in order and the first one that has the state plays it; the
// others are untouched. Playing the state that is already current restarts it.
void Animator::Play(int32_t hash, int layer, float normalizedTime) {
    if (!controller_) return;
    for (int li = 0; li < layerCount(); ++li) {
        if (layer >= 0 && li != layer) continue;
        const int s = controller_->FindState(li, hash);
        if (s < 0) continue;
        EnterState(layers_[li], s, normalizedTime < 0.0f ? 0.0f : normalizedTime, li);
        return;
    }
    Debug::LogWarning("Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                      "': no state with id " + std::to_string(hash));
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer) {
    if (!controller_) return;
    const int32_t hash = StringToHash(stateName);
    for (int li = 0; li < layerCount(); ++li) {
        if (layer >= 0 && li != layer) continue;
        const int s = controller_->FindState(li, hash);
        if (s < 0) continue;
        LayerRuntime& rt = layers_[li];
        // Without a current state there is nothing to fade from, so the state is entered at once.
        // Otherwise the new target replaces one that was already fading in, and the fade starts
        // again from the current state.
        if (rt.current < 0 || duration <= 0.0f) {
            EnterState(rt, s, 0.0f, li);
        } else {
            rt.next = s;
            rt.nextTime = 0.0f;
            rt.nextPrevNorm = -kEntryBias;
            rt.fadeElapsed = 0.0f;
            rt.fadeDuration = duration;
        }
        return;
    }
    Debug::LogWarning("Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "': no state '" +
                      std::string(stateName) + "'");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount()) return info;
    const AnimatorLayer& L = controller_->layer(layer);
    if (L.states.empty()) return info;
    const LayerRuntime& rt = layers_[layer];
    // Before the first Evaluate no state has been entered, so the default state is reported at
    // time 0. During a crossfade this is still the state being left.
    const AnimatorState& s = L.states[rt.current >= 0 ? rt.current : L.defaultState];
    info.nameHash = s.nameHash;
    info.length = s.length;
    info.loop = s.loop;
    // Not wrapped for loops: 2.25 means two full cycles and a quarter of the third.
    info.normalizedTime = rt.current >= 0 ? rt.time / s.length : 0.0f;
    return info;
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount() || layers_[layer].next < 0) return info;
    const LayerRuntime& rt = layers_[layer];
    const AnimatorState& s = controller_->layer(layer).states[rt.next];
    info.nameHash = s.nameHash;
    info.length = s.length;
    info.loop = s.loop;
    info.normalizedTime = rt.nextTime / s.length;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

// --- Evaluation -----------------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // The conditions must all hold; an empty list holds, which lets a transition depend on its
    // exit time alone.
    for (const AnimatorCondition& c : t.conditions) {
        // An unresolved parameter blocks the transition for good. BeginTransition relies on this
        // when it indexes the controller by c.parameter without a check.
        if (c.parameter < 0) return false;
        const ParamValue& v = params_[c.parameter];
        // Greater and Less compare as float, taking the integer slot for Int parameters. The
        // equality modes read the integer slot and cut the threshold towards zero, so 2.9 compares
        // as 2.
        const bool isInt = controller_->parameter(c.parameter).type == PT::Int;
        const float x = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = x > c.threshold; break;
            case AnimatorConditionMode::Less: ok = x < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = v.i == static_cast<int32_t>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int32_t>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::BeginTransition(int layerIndex, LayerRuntime& rt, const AnimatorTransition& t) {
    // Triggers are only marked here and cleared after the layer loop in Evaluate, so one trigger
    // can start transitions on several layers in the same frame. The mask has a bit for each
    // parameter index, which must therefore stay below 64.
    for (const AnimatorCondition& c : t.conditions)
        if (c.mode == AnimatorConditionMode::If && controller_->parameter(c.parameter).type == PT::Trigger)
            consumedTriggers_ |= uint64_t{1} << c.parameter;
    // The new state is entered after this frame's advance, so it shows its pose at time 0 first
    // and begins to move on the next Evaluate.
    if (t.duration <= 0.0f) {
        EnterState(rt, t.destination, 0.0f, layerIndex);
        return;
    }
    rt.next = t.destination;
    rt.nextTime = 0.0f;
    rt.nextPrevNorm = -kEntryBias;
    rt.fadeElapsed = 0.0f;
    rt.fadeDuration = t.duration;
}

// Never negative: time does not run backwards, and a product of zero or less holds the state
// still.
float Animator::StateSpeed(const AnimatorState& s) const {
    float v = s.speed;
    if (s.speedParameter >= 0) v *= params_[s.speedParameter].f;
    return v > 0.0f ? v : 0.0f;
}

// Moves one state's clock and queues the events in the window from prevNorm to the new time. With
// length 2 and time 0.9, a step of 0.2 gives the window 0.45 to 0.55, so an event at 0.5 is
// queued. Events beyond kMaxPendingEvents in a frame are dropped.
void Animator::Advance(int layerIndex, const AnimatorState& s, float& time, float& prevNorm, float dt) {
    const float before = prevNorm;
    time += dt * StateSpeed(s);
    const float after = time / s.length;
    for (const AnimatorStateEventDef& e : s.events)
        if (pendingCount_ < kMaxPendingEvents && Crossed(before, after, e.normalizedTime, s.loop))
            pending_[pendingCount_++] = PendingEvent{&e, s.nameHash, layerIndex};
    // The next window starts exactly where this one ended, so no event is missed or repeated
    // between frames.
    prevNorm = after;
}

void Animator::EvaluatePose(const AnimatorState& s, float time, Pose& scratch) const {
    // The buffer is reused from state to state, so old offsets must go first. A state without a
    // pose function then contributes nothing and leaves the rest pose showing.
    scratch.Clear();
    if (!s.pose) return;
    PoseContext ctx;
    ctx.animator = this;
    // A loop gets the running time but a wrapped normalised time: time 5 at length 2 gives 0.5. A
    // one-shot holds its end: time 3 at length 2 becomes 2 and 1.0.
    if (s.loop) {
        ctx.time = time;
        const float n = time / s.length;
        ctx.normalizedTime = n - std::floor(n);
    } else {
        ctx.time = time < s.length ? time : s.length;
        ctx.normalizedTime = ctx.time / s.length;
    }
    s.pose(ctx, scratch);
}

void Animator::Evaluate(float deltaTime) {
    if (!controller_) return;
    if (bindPending_) Bind();
    float dt = deltaTime * speed;
    // Written as a negation so that NaN also becomes 0, as does a negative speed.
    if (!(dt > 0.0f)) dt = 0.0f;
    consumedTriggers_ = 0;
    pendingCount_ = 0;
    const AnimatorController& c = *controller_;

    for (int li = 0; li < layerCount(); ++li) {
        const AnimatorLayer& L = c.layer(li);
        if (L.states.empty()) continue;
        LayerRuntime& rt = layers_[li];
        if (rt.current < 0) EnterState(rt, L.defaultState, 0.0f, li);
        // Saved before Advance overwrites it, because exit times are tested on the same window as
        // the events.
        const float before = rt.prevNorm;
        Advance(li, L.states[rt.current], rt.time, rt.prevNorm, dt);
        if (rt.next >= 0) {
            Advance(li, L.states[rt.next], rt.nextTime, rt.nextPrevNorm, dt);
            rt.fadeElapsed += dt;
            // The target takes over with its own clock and event window, so it neither jumps nor
            // repeats events it fired while fading in.
            if (rt.fadeElapsed >= rt.fadeDuration) {
                rt.current = rt.next;
                rt.time = rt.nextTime;
                rt.prevNorm = rt.nextPrevNorm;
                rt.next = -1;
            }
            continue;  // no interruptions: the next transition is looked for once this one ends
        }
        const AnimatorState& cur = L.states[rt.current];
        const float after = rt.prevNorm;
        auto ready = [&](const AnimatorTransition& t) {
            // A looping state leaves each time it passes the exit time; a one-shot once it is past it.
            if (t.hasExitTime && !(cur.loop ? Crossed(before, after, t.exitTime, true) : after >= t.exitTime))
                return false;
            return ConditionsHold(t);
        };
        const AnimatorTransition* taken = nullptr;
        // Any-state transitions go before the state's own, and within each list the first one that
        // is ready wins, so the order in the controller is the priority.
        for (const AnimatorTransition& t : L.anyStateTransitions) {
            if (t.destination == rt.current && !t.canTransitionToSelf) continue;
            if (ready(t)) {
                taken = &t;
                break;
            }
        }
        if (!taken)
            for (const AnimatorTransition& t : cur.transitions)
                if (ready(t)) {
                    taken = &t;
                    break;
                }
        if (taken) BeginTransition(li, rt, *taken);
    }
    // Done only now so that each layer saw the same trigger values; clearing them inside the loop
    // would let lower layers starve higher ones.
    for (int i = 0; consumedTriggers_ != 0 && i < static_cast<int>(params_.size()); ++i)
        if (consumedTriggers_ & (uint64_t{1} << i)) params_[i].b = false;

    // Pose: every layer's states, scaled by layer weight and crossfade.
    const int nb = c.boneCount(), ns = c.blendShapeCount();
    // Layers add up, they do not override each other: two layers at weight 1 that move the same
    // bone both count in full.
    pose_.Clear();
    for (int li = 0; li < layerCount(); ++li) {
        const AnimatorLayer& L = c.layer(li);
        const LayerRuntime& rt = layers_[li];
        if (L.states.empty() || rt.current < 0 || rt.weight <= 0.0f) continue;
        float f = 0.0f;
        // Share of the incoming state: 0.1 s into a 0.4 s fade gives 0.25, so the outgoing state
        // keeps 0.75, each times the layer weight.
        if (rt.next >= 0) f = rt.fadeDuration > 0.0f ? rt.fadeElapsed / rt.fadeDuration : 1.0f;
        if (f < 1.0f) {
            EvaluatePose(L.states[rt.current], rt.time, scratch_);
            AddScaled(pose_, scratch_, rt.weight * (1.0f - f), nb, ns);
        }
        if (rt.next >= 0) {
            EvaluatePose(L.states[rt.next], rt.nextTime, scratch_);
            AddScaled(pose_, scratch_, rt.weight * f, nb, ns);
        }
    }
    ApplyPose();
    // Last, so handlers see the finished pose and may change states or the controller without
    // upsetting the evaluation.
    DispatchEvents();
}

// Offsets go on the rest value, not on the current one, or they would pile up each frame. With
// rest x 1 and offset 0.5 it writes 1.5; next frame x is still 1.5, so the rest stays 1. If game
// code sets x to 3 in between, 3 becomes the rest and 3.5 is written.
void Animator::ApplyPose() {
    const int nb = controller_->boneCount();
    for (int b = 0; b < nb; ++b) {
        Bone& bone = bones_[b];
        Transform* t = bone.transform.get();
        if (!t) continue;
        const Vector3 lp = t->localPosition(), ls = t->localScale();
        const Quaternion lr = t->localRotation();
        // A value that differs from what was written last frame was set by game code: new rest.
        if (!bone.written || !(lp == bone.lastPosition)) bone.restPosition = lp;
        if (!bone.written || !(lr == bone.lastRotation)) bone.restRotation = lr;
        if (!bone.written || !(ls == bone.lastScale)) bone.restScale = ls;
        const BonePose& o = pose_.bones[b];
        const Vector3 np = bone.restPosition + o.position;
        // Without an offset the rest rotation is used as it is, which avoids rounding from a
        // needless multiplication.
        const Quaternion nr = o.rotation == Vector3::zero() ? bone.restRotation
                                                             : bone.restRotation * Quaternion::Euler(o.rotation);
        // Scale offsets are relative to one: 0 keeps the rest scale and 0.1 makes it 1.1 times as
        // large.
        const Vector3 ns = Vector3::Scale(bone.restScale, Vector3::one() + o.scale);
        if (!(np == lp)) t->setLocalPosition(np);
        if (!(nr == lr)) t->setLocalRotation(nr);
        if (!(ns == ls)) t->setLocalScale(ns);
        // Read back: the transform normalises rotations.
        bone.lastPosition = t->localPosition();
        bone.lastRotation = t->localRotation();
        bone.lastScale = t->localScale();
        bone.written = true;
    }
    const int ns = controller_->blendShapeCount();
    for (int s = 0; s < ns; ++s) {
        float w = pose_.blendShapes[s];
        // Clamped after summing, since several layers may together leave the range 0 to 100.
        w = w < 0.0f ? 0.0f : (w > 100.0f ? 100.0f : w);
        // Compared with the last value sent, not with last frame's, so a slow drift still gets
        // through once it adds up to more than the tolerance.
        if (std::fabs(w - lastBlend_[s]) > 1e-4f) {
            lastBlend_[s] = w;
            if (blendSink_) blendSink_(s, w);
        }
    }
}

// Takes the offsets off again, but only from values that still equal the last write; anything game
// code has changed since is left alone. Clearing `written` makes the next ApplyPose take a fresh
// rest and makes a second call harmless.
void Animator::RestoreRest() {
    for (Bone& bone : bones_) {
        if (!bone.written) continue;
        bone.written = false;
        Transform* t = bone.transform.get();
        if (!t) continue;
        if (t->localPosition() == bone.lastPosition) t->setLocalPosition(bone.restPosition);
        if (t->localRotation() == bone.lastRotation) t->setLocalRotation(bone.restRotation);
        if (t->localScale() == bone.lastScale) t->setLocalScale(bone.restScale);
    }
    for (int s = 0; s < kMaxAnimatorBlendShapes; ++s)
        if (lastBlend_[s] != 0.0f) {
            lastBlend_[s] = 0.0f;
            if (blendSink_) blendSink_(s, 0.0f);
        }
}

void Animator::DispatchEvents() {
    if (pendingCount_ == 0) return;
    // Handlers may replace the controller; keep this frame's definitions alive until done.
    const AnimatorControllerPtr keep = controller_;
    // The queue is emptied and copied before the first handler runs, because a handler can reach
    // ResetStates or Evaluate, which reset and refill it.
    const int n = pendingCount_;
    pendingCount_ = 0;
    PendingEvent local[kMaxPendingEvents];
    for (int i = 0; i < n; ++i) local[i] = pending_[i];
    for (int i = 0; i < n; ++i) {
        AnimatorEvent ev;
        ev.name = local[i].def->name;
        ev.nameHash = local[i].def->nameHash;
        ev.stateNameHash = local[i].stateHash;
        ev.layerIndex = local[i].layer;
        ev.animator = this;
        onStateEvent.Invoke(ev);
    }
}

// --- Registry -------------------------------------------------------------------------------------

void Animator::OnEnable() {
    if (!g_hooked) {
        g_hooked = true;
        Registry().reserve(256);
        FrameLoop::AddHook(FramePhase::Animation, [] { Animator::EvaluateAll(); }, 0);
    }
    // The index doubles as the registered flag, so enabling twice adds no second entry. An
    // animator enabled during the walk is appended and still evaluated in that frame.
    if (registryIndex_ < 0) {
        registryIndex_ = static_cast<int32_t>(Registry().size());
        Registry().push_back(this);
    }
    ResetStates();
}

void Animator::OnDisable() {
    Unregister();
    RestoreRest();
}

void Animator::Unregister() {
    if (registryIndex_ < 0) return;
    if (g_walking) {
        Registry()[registryIndex_] = nullptr;
        g_holes = true;
    } else {
        // Fills the gap with the last entry instead of shifting the rest. If this animator is
        // itself the last, it is swapped with itself, so its index may be set to -1 only
        // afterwards.
        Animator* last = Registry().back();
        Registry()[registryIndex_] = last;
        last->registryIndex_ = registryIndex_;
        Registry().pop_back();
    }
    registryIndex_ = -1;
}

void Animator::EvaluateAll() {
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    g_walking = true;
    // Walks by index and reads the size anew each time, because a handler may enable animators and
    // so grow or reallocate the list.
    for (size_t i = 0; i < Registry().size(); ++i)
        if (Animator* a = Registry()[i]) a->Evaluate(a->updateMode == AnimatorUpdateMode::Normal ? scaled : unscaled);
    g_walking = false;
    if (g_holes) {
        g_holes = false;
        // Closes the holes in place, keeping the order and renumbering as it goes: from A, hole, C
        // the entry C moves to index 1. Unregister depends on these indices being right.
        size_t w = 0;
        for (size_t i = 0; i < Registry().size(); ++i)
            if (Animator* a = Registry()[i]) {
                a->registryIndex_ = static_cast<int32_t>(w);
                Registry()[w++] = a;
            }
        Registry().resize(w);
    }
}

int Animator::activeCount() {
    int n = 0;
    // Skips the holes, so the count is also right when asked for from a handler during the walk.
    for (Animator* a : Registry()) n += a ? 1 : 0;
    return n;
}

}  // namespace engine
