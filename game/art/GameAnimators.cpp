#include "game/art/GameAnimators.h"

#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllers.h"

namespace game {

using namespace engine;

namespace {
constexpr float kTau = 6.2831853f;
using PT = AnimatorControllerParameterType;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float Ease(float x) {  // smoothstep
    x = Clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}
void UniformScale(BonePose& b, float offset) { b.scale += Vector3(offset, offset, offset); }
}  // namespace

AnimatorControllerPtr GameAnimators::Character() {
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

AnimatorControllerPtr GameAnimators::CashIcon() { return AnimatorControllers::PunchOnTrigger("Animate"); }

AnimatorControllerPtr GameAnimators::Crystal() {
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

AnimatorControllerPtr GameAnimators::Egg(bool autoPlay) {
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

}  // namespace game
