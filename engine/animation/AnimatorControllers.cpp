/*
 * Builds ready-made controllers for pop, punch, pulse and switch animations from short pose
 * formulas. Each one adds its parameter before its transitions, because conditions look names up
 * as they are added. The pose lambdas capture bone indices and amounts by value, since they
 * outlive the function that makes them. PopOnBool and PopOnInteger share one state graph and
 * differ in the show and hide conditions they put on it.
 */
#include "engine/animation/AnimatorControllers.h"

#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"

namespace engine {

namespace {
constexpr float kTau = 6.2831853f;
using PT = AnimatorControllerParameterType;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// Rises from 0 to 1 and overshoots on the way: x = 0.58 gives about 1.1 before it settles back.
// Input outside 0..1 is clamped.
float EaseOutBack(float x) {
    const float c1 = 1.70158f, c3 = c1 + 1.0f, u = Clamp01(x) - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}
void UniformScale(BonePose& b, float offset) { b.scale += Vector3(offset, offset, offset); }
}  // namespace


namespace {
// Hidden -> PopIn (overshoot) -> Shown (slight breathing) -> PopOut -> Hidden, driven by the `show`
// and `hide` conditions added to the transitions.
template <class Show, class Hide>
AnimatorControllerPtr BuildPop(Show show, Hide hide, std::shared_ptr<AnimatorController> c) {
    const int self = c->AddBone("");
    // Added first, so it is the layer's default state and the object starts at scale 0.
    const int hidden = c->AddState(0, "Hidden", [=](const PoseContext&, Pose& o) { UniformScale(o.bones[self], -1.0f); });
    const int popIn = c->AddState(
        0, "PopIn", [=](const PoseContext& x, Pose& o) { UniformScale(o.bones[self], EaseOutBack(x.normalizedTime) - 1.0f); },
        0.3f, false);
    // The sine starts at 0, the offset PopIn ends on, so the change has no jump.
    const int shown = c->AddState(
        0, "Shown", [=](const PoseContext& x, Pose& o) { UniformScale(o.bones[self], 0.03f * std::sin(kTau * x.normalizedTime)); },
        1.6f, true);
    const int popOut = c->AddState(
        0, "PopOut",
        [=](const PoseContext& x, Pose& o) { UniformScale(o.bones[self], -x.normalizedTime * x.normalizedTime); }, 0.18f,
        false);
    // Hide can cut PopIn short and show can cut PopOut short, while the two ExitTime transitions
    // have no condition and follow once a curve has run out.
    show(c->AddTransition(0, hidden, popIn, 0.0f));
    hide(c->AddTransition(0, popIn, popOut, 0.0f));
    c->AddTransition(0, popIn, shown, 0.0f).ExitTime(1.0f);
    hide(c->AddTransition(0, shown, popOut, 0.0f));
    show(c->AddTransition(0, popOut, popIn, 0.0f));
    c->AddTransition(0, popOut, hidden, 0.0f).ExitTime(1.0f);
    return c;
}
}  // namespace

AnimatorControllerPtr AnimatorControllers::PopOnBool(const char* parameter) {
    auto c = std::make_shared<AnimatorController>("PopOnBool");
    c->AddParameter(parameter, PT::Bool);
    return BuildPop(
        [&](TransitionBuilder t) { t.When(parameter); }, [&](TransitionBuilder t) { t.WhenNot(parameter); }, c);
}

AnimatorControllerPtr AnimatorControllers::PopOnInteger(const char* parameter, int32_t shownAbove) {
    auto c = std::make_shared<AnimatorController>("PopOnInteger");
    c->AddParameter(parameter, PT::Int);
    const float edge = static_cast<float>(shownAbove);
    // With shownAbove 0, a value of 1 shows (1 > 0) and 0 hides (0 < 0.5). Without the added 0.5,
    // a value equal to the edge would meet neither test and a shown object would stay shown.
    return BuildPop(
        [&](TransitionBuilder t) { t.Greater(parameter, edge); },
        [&](TransitionBuilder t) { t.Less(parameter, edge + 0.5f); }, c);
}

AnimatorControllerPtr AnimatorControllers::HintBubble() { return PopOnBool("In"); }

AnimatorControllerPtr AnimatorControllers::PunchOnTrigger(const char* parameter, float amount, float duration) {
    auto c = std::make_shared<AnimatorController>("PunchOnTrigger");
    c->AddParameter(parameter, PT::Trigger);
    const int self = c->AddBone("");
    const int idle = c->AddState(0, "Idle", nullptr);
    const int punch = c->AddState(
        0, "Punch",
        [=](const PoseContext& x, Pose& o) { UniformScale(o.bones[self], amount * std::sin(3.1415927f * x.normalizedTime)); },
        duration, false);
    // Allowing self-transition lets a trigger set during a punch restart it from the beginning.
    c->AddAnyStateTransition(0, punch, 0.0f).When(parameter).CanTransitionToSelf(true);
    c->AddTransition(0, punch, idle, 0.0f).ExitTime(1.0f);
    return c;
}


AnimatorControllerPtr AnimatorControllers::PulseWhileBool(const char* parameter, float amount, float period) {
    auto c = std::make_shared<AnimatorController>("PulseWhileBool");
    c->AddParameter(parameter, PT::Bool);
    const int self = c->AddBone("");
    const int still = c->AddState(0, "Still", nullptr);
    const int pulse = c->AddState(
        0, "Pulse",
        [=](const PoseContext& x, Pose& o) {
            // Swings from 0 to `amount` and back: with amount 0.1 the object is 5% larger after a
            // quarter period and 10% after half.
            UniformScale(o.bones[self], amount * 0.5f * (1.0f - std::cos(kTau * x.normalizedTime)));
        },
        period, true);
    c->AddTransition(0, still, pulse, 0.1f).When(parameter);
    c->AddTransition(0, pulse, still, 0.15f).WhenNot(parameter);
    return c;
}

AnimatorControllerPtr AnimatorControllers::Switch(float travel) {
    auto c = std::make_shared<AnimatorController>("Switch");
    c->AddParameter("On", PT::Bool);
    const int handle = c->AddBone("Handle");
    // The rest position is the middle of the track: travel 40 puts Handle 20 units below it in x
    // when off and 20 above when on, and the crossfade does the sliding.
    const float half = travel * 0.5f;
    const int off = c->AddState(0, "Off", [=](const PoseContext&, Pose& o) { o.bones[handle].position.x -= half; });
    const int on = c->AddState(0, "On", [=](const PoseContext&, Pose& o) { o.bones[handle].position.x += half; });
    c->AddTransition(0, off, on, 0.12f).When("On");
    c->AddTransition(0, on, off, 0.12f).WhenNot("On");
    return c;
}

}  // namespace engine
