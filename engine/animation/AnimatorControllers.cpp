#include "engine/animation/AnimatorControllers.h"

#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"

namespace engine {

namespace {
constexpr float kTau = 6.2831853f;
using PT = AnimatorControllerParameterType;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float Ease(float x) {  // smoothstep
    x = Clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}
float EaseOutBack(float x) {
    const float c1 = 1.70158f, c3 = c1 + 1.0f, u = Clamp01(x) - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}
void UniformScale(BonePose& b, float offset) { b.scale += Vector3(offset, offset, offset); }
}  // namespace

AnimatorControllerPtr AnimatorControllers::Character() {
    auto c = std::make_shared<AnimatorController>("Character");
    c->AddParameter("Speed", PT::Float);
    c->AddParameter("Moving", PT::Bool);
    c->AddParameter("Attack", PT::Trigger);
    const int body = c->AddBone("Body"), head = c->AddBone("Head"), earL = c->AddBone("EarL"),
              earR = c->AddBone("EarR"), legFL = c->AddBone("LegFL"), legFR = c->AddBone("LegFR"),
              legBL = c->AddBone("LegBL"), legBR = c->AddBone("LegBR"), tail = c->AddBone("Tail");
    const int blink = c->AddBlendShape("Blink");
    const int32_t speedId = Animator::StringToHash("Speed");

    auto locomotion = [=](const PoseContext& ctx, Pose& out) {
        const float t = ctx.time;
        const float s = Clamp01(ctx.animator ? ctx.animator->GetFloat(speedId) : 0.0f), idle = 1.0f - s;
        auto& B = out.bones;
        // Idle: slow breathing, a little head and ear life, a lazy tail.
        const float breath = std::sin(kTau * t / 2.4f);
        B[body].scale += Vector3(-0.012f, 0.035f, -0.012f) * (breath * idle);
        B[head].position.y += 0.015f * breath * idle;
        B[head].rotation += Vector3(2.0f * std::sin(kTau * t / 3.7f), 0.0f, 3.0f * std::sin(kTau * t / 5.3f)) * idle;
        B[earL].rotation.z += 4.0f * std::sin(kTau * t / 2.0f) * idle;
        B[earR].rotation.z -= 4.0f * std::sin(kTau * t / 2.0f + 0.7f) * idle;
        B[tail].rotation.y += 12.0f * std::sin(kTau * t / 1.8f) * idle;
        // Walk: two bobs per stride, diagonal leg pairs swinging together.
        const float p = kTau * 2.4f * t, sp = std::sin(p), bob = std::fabs(sp);
        B[body].position.y += 0.06f * bob * s;
        B[body].rotation += Vector3(2.0f * std::sin(2.0f * p), 0.0f, 4.0f * sp) * s;
        B[head].position.y += 0.05f * std::fabs(std::sin(p + 0.4f)) * s;
        B[head].rotation.x += 5.0f * std::sin(2.0f * p + 0.6f) * s;
        B[legFL].rotation.x += 30.0f * sp * s;
        B[legBR].rotation.x += 30.0f * sp * s;
        B[legFR].rotation.x -= 30.0f * sp * s;
        B[legBL].rotation.x -= 30.0f * sp * s;
        B[earL].rotation.x -= 8.0f * bob * s;
        B[earR].rotation.x -= 8.0f * bob * s;
        B[tail].rotation += Vector3(10.0f, 20.0f * sp, 0.0f) * s;
        // Blink every 3.4 s.
        const float phase = std::fmod(t, 3.4f);
        if (phase < 0.15f) out.blendShapes[blink] = 100.0f * std::sin(3.1415927f * phase / 0.15f);
    };
    auto attack = [=](const PoseContext& ctx, Pose& out) {
        const float n = ctx.normalizedTime;
        // Wind back for the first third, lunge quickly, then recover.
        const float w = n < 0.35f ? Ease(n / 0.35f) : (n < 0.55f ? 1.0f - Ease((n - 0.35f) / 0.2f) : 0.0f);
        const float k = n < 0.35f ? 0.0f : (n < 0.55f ? Ease((n - 0.35f) / 0.2f) : 1.0f - Ease((n - 0.55f) / 0.45f));
        auto& B = out.bones;
        B[body].position += Vector3(0.0f, 0.03f * w, -0.08f * w + 0.22f * k);
        B[body].rotation.x += -8.0f * w + 10.0f * k;
        B[body].scale += Vector3(0.0f, -0.05f * w, 0.12f * k);
        B[head].position.z += 0.1f * k;
        B[head].rotation.x += -12.0f * w + 20.0f * k;
        B[legFL].rotation.x -= 25.0f * k;
        B[legFR].rotation.x -= 25.0f * k;
        B[legBL].rotation.x += 15.0f * k;
        B[legBR].rotation.x += 15.0f * k;
        B[earL].rotation.x -= 15.0f * k;
        B[earR].rotation.x -= 15.0f * k;
    };
    const int loco = c->AddState(0, "Locomotion", locomotion, 1.0f, true);
    const int atk = c->AddState(0, "Attack", attack, 0.45f, false);
    c->AddTransition(0, loco, atk).When("Attack").Duration(0.05f);
    c->AddTransition(0, atk, loco).ExitTime(1.0f).Duration(0.12f);
    return c;
}

namespace {
// Hidden -> PopIn (overshoot) -> Shown (slight breathing) -> PopOut -> Hidden, driven by the `show`
// and `hide` conditions added to the transitions.
template <class Show, class Hide>
AnimatorControllerPtr BuildPop(Show show, Hide hide, std::shared_ptr<AnimatorController> c) {
    const int self = c->AddBone("");
    const int hidden = c->AddState(0, "Hidden", [=](const PoseContext&, Pose& o) { UniformScale(o.bones[self], -1.0f); });
    const int popIn = c->AddState(
        0, "PopIn", [=](const PoseContext& x, Pose& o) { UniformScale(o.bones[self], EaseOutBack(x.normalizedTime) - 1.0f); },
        0.3f, false);
    const int shown = c->AddState(
        0, "Shown", [=](const PoseContext& x, Pose& o) { UniformScale(o.bones[self], 0.03f * std::sin(kTau * x.normalizedTime)); },
        1.6f, true);
    const int popOut = c->AddState(
        0, "PopOut",
        [=](const PoseContext& x, Pose& o) { UniformScale(o.bones[self], -x.normalizedTime * x.normalizedTime); }, 0.18f,
        false);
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
    c->AddAnyStateTransition(0, punch, 0.0f).When(parameter).CanTransitionToSelf(true);
    c->AddTransition(0, punch, idle, 0.0f).ExitTime(1.0f);
    return c;
}

AnimatorControllerPtr AnimatorControllers::CashIcon() { return PunchOnTrigger("Animate"); }

AnimatorControllerPtr AnimatorControllers::PulseWhileBool(const char* parameter, float amount, float period) {
    auto c = std::make_shared<AnimatorController>("PulseWhileBool");
    c->AddParameter(parameter, PT::Bool);
    const int self = c->AddBone("");
    const int still = c->AddState(0, "Still", nullptr);
    const int pulse = c->AddState(
        0, "Pulse",
        [=](const PoseContext& x, Pose& o) {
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
    const float half = travel * 0.5f;
    const int off = c->AddState(0, "Off", [=](const PoseContext&, Pose& o) { o.bones[handle].position.x -= half; });
    const int on = c->AddState(0, "On", [=](const PoseContext&, Pose& o) { o.bones[handle].position.x += half; });
    c->AddTransition(0, off, on, 0.12f).When("On");
    c->AddTransition(0, on, off, 0.12f).WhenNot("On");
    return c;
}

AnimatorControllerPtr AnimatorControllers::Crystal() {
    auto c = std::make_shared<AnimatorController>("Crystal");
    c->AddParameter("Hit", PT::Trigger);
    const int self = c->AddBone("");
    const int idle = c->AddState(0, "Idle", nullptr);
    const int hit = c->AddState(
        0, "Hit",
        [=](const PoseContext& x, Pose& o) {
            const float n = x.normalizedTime, k = std::sin(3.1415927f * 2.5f * n) * (1.0f - n) * (1.0f - n);
            o.bones[self].scale += Vector3(0.15f * k, -0.25f * k, 0.15f * k);
        },
        0.3f, false);
    c->AddAnyStateTransition(0, hit, 0.0f).When("Hit").CanTransitionToSelf(true);
    c->AddTransition(0, hit, idle, 0.0f).ExitTime(1.0f);
    return c;
}

AnimatorControllerPtr AnimatorControllers::Egg(bool autoPlay) {
    auto c = std::make_shared<AnimatorController>("Egg");
    c->AddParameter("Hatch", PT::Trigger);
    const int self = c->AddBone("");
    const int idle = c->AddState(
        0, "Idle", [=](const PoseContext& x, Pose& o) { o.bones[self].rotation.z += 3.0f * std::sin(kTau * x.normalizedTime); },
        2.0f, true);
    const int wobble = c->AddState(
        0, "Wobble",
        [=](const PoseContext& x, Pose& o) {
            const float n = x.normalizedTime;
            o.bones[self].rotation.z += (4.0f + 20.0f * n) * std::sin(kTau * 5.0f * n);
            o.bones[self].scale.y += 0.04f * n * std::sin(kTau * 10.0f * n);
        },
        1.2f, false);
    const int crack = c->AddState(
        0, "Crack",
        [=](const PoseContext& x, Pose& o) {
            const float n = x.normalizedTime;
            const float s = n < 0.45f ? 1.0f + 0.25f * Ease(n / 0.45f) : 1.25f * (1.0f - Ease((n - 0.45f) / 0.55f));
            UniformScale(o.bones[self], s - 1.0f);
        },
        0.4f, false);
    const int hatched = c->AddState(0, "Hatched", [=](const PoseContext&, Pose& o) { UniformScale(o.bones[self], -1.0f); });
    c->AddEvent(0, crack, 1.0f, kHatchEndEvent);
    c->AddTransition(0, idle, wobble, 0.0f).When("Hatch");
    c->AddTransition(0, hatched, wobble, 0.0f).When("Hatch");
    c->AddTransition(0, wobble, crack, 0.0f).ExitTime(1.0f);
    c->AddTransition(0, crack, hatched, 0.0f).ExitTime(1.0f);
    c->SetDefaultState(0, autoPlay ? wobble : idle);
    return c;
}

}  // namespace engine
