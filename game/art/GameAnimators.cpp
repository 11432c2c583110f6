/*
 * Builds animator controllers whose motion is computed by small pose functions instead of stored
 * keyframes. A builder declares parameters and bones, captures the returned indices by value in
 * its lambdas, then joins the states with transitions. The lambdas work from the time in the
 * context and mostly add offsets to the incoming pose, so they need a fresh pose at each
 * evaluation or the offsets would pile up. Character and Pet alternate between speed-blended
 * locomotion and a one-shot attack, while the crystal and egg controllers run short reactions in
 * which the end of one state starts the next.
 */
#include "game/art/GameAnimators.h"

#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllers.h"

namespace game {

using namespace engine;

namespace {
// One full turn in radians, so sin(kTau * t / T) repeats every T seconds.
constexpr float kTau = 6.2831853f;
using PT = AnimatorControllerParameterType;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// The clamp lets callers pass a shifted, unbounded ratio to delay or hold a move: Ease((n - 0.7f)
// / 0.25f) stays 0 until n = 0.7 and stays 1 from n = 0.95.
float Ease(float x) {  // smoothstep
    x = Clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}
// Adds to the scale and does not multiply it, so a part arriving at scale 1 disappears with an
// offset of -1, and several calls on one bone sum up.
void UniformScale(BonePose& b, float offset) { b.scale += Vector3(offset, offset, offset); }
// 0.5 .. 10.5 s, fixed per animator object.
float InstancePhase(const Animator* a) {
    // Without an animator or its object there is no id to hash, so the shortest phase is used.
    if (!a || !a->gameObject()) return 0.5f;
    // Unsigned multiplication wraps and scatters neighbouring ids, so objects created one after
    // another get unrelated phases.
    uint32_t x = static_cast<uint32_t>(a->gameObject()->GetInstanceID()) * 0x9E3779B1u;
    x ^= x >> 15;
    // The remainder picks one of 1000 steps of 0.01 s: 437 gives 4.87 s.
    return 0.5f + static_cast<float>(x % 1000u) * 0.01f;
}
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
    // Hashed once here and captured, so evaluating a pose needs no string work.
    const int32_t speedId = Animator::StringToHash("Speed");

    auto locomotion = [=](const PoseContext& ctx, Pose& out) {
        const float t = ctx.time;
        // Speed is used as a blend weight: s and idle sum to 1, so at 0.25 the idle motion runs at
        // 75% and the walk at 25%. The clamp keeps a speed above 1 from exaggerating the walk or
        // turning the idle weight negative.
        const float s = Clamp01(ctx.animator ? ctx.animator->GetFloat(speedId) : 0.0f), idle = 1.0f - s;
        auto& B = out.bones;
        // Idle: slow breathing, a little head and ear life, a lazy tail.
        const float breath = std::sin(kTau * t / 2.4f);
        // Width and length shrink while the height grows, which keeps the volume roughly constant
        // during a breath.
        B[body].scale += Vector3(-0.012f, 0.035f, -0.012f) * (breath * idle);
        B[head].position.y += 0.015f * breath * idle;
        // The two periods share no short multiple, so nod and roll line up again only after 196.1
        // s and the loop is hard to notice.
        B[head].rotation += Vector3(2.0f * std::sin(kTau * t / 3.7f), 0.0f, 3.0f * std::sin(kTau * t / 5.3f)) * idle;
        B[earL].rotation.z += 4.0f * std::sin(kTau * t / 2.0f) * idle;
        B[earR].rotation.z -= 4.0f * std::sin(kTau * t / 2.0f + 0.7f) * idle;
        B[tail].rotation.y += 12.0f * std::sin(kTau * t / 1.8f) * idle;
        // Walk: two bobs per stride, diagonal leg pairs swinging together.
        const float p = kTau * 2.4f * t, sp = std::sin(p), bob = std::fabs(sp);
        // The absolute sine peaks twice per stride, giving 4.8 bobs a second at 2.4 strides. Speed
        // changes the size of the steps, not their cadence.
        B[body].position.y += 0.06f * bob * s;
        B[body].rotation += Vector3(2.0f * std::sin(2.0f * p), 0.0f, 4.0f * sp) * s;
        // The phase shift makes the head peak slightly before the body, so the two do not move as
        // one block.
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
        // A half sine closes and reopens the eyes, reaching 100 after 0.075 s. The weight is
        // assigned, not added, and outside the window the channel is left alone.
        if (phase < 0.15f) out.blendShapes[blink] = 100.0f * std::sin(3.1415927f * phase / 0.15f);
    };
    auto attack = [=](const PoseContext& ctx, Pose& out) {
        const float n = ctx.normalizedTime;
        // Wind back for the first third, lunge quickly, then recover.
        const float w = n < 0.35f ? Ease(n / 0.35f) : (n < 0.55f ? 1.0f - Ease((n - 0.35f) / 0.2f) : 0.0f);
        // While n runs from 0.35 to 0.55, k equals 1 - w, so the wind-up fades exactly as the
        // lunge grows; at n = 0.45 both are 0.5. Both are 0 at n = 0 and n = 1, so the attack
        // starts and ends in the rest pose.
        const float k = n < 0.35f ? 0.0f : (n < 0.55f ? Ease((n - 0.35f) / 0.2f) : 1.0f - Ease((n - 0.55f) / 0.45f));
        auto& B = out.bones;
        B[body].position += Vector3(0.0f, 0.03f * w, -0.08f * w + 0.22f * k);
        B[body].rotation.x += -8.0f * w + 10.0f * k;
        B[body].scale += Vector3(0.0f, -0.05f * w, 0.12f * k);
        B[head].position.z += 0.1f * k;
        B[head].rotation.x += -12.0f * w + 20.0f * k;
        // Front and hind pairs turn in opposite directions here, unlike the diagonal pairs of the
        // walk.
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
    // Leaves only after the full 0.45 s, when the attack offsets have returned to zero.
    c->AddTransition(0, atk, loco).ExitTime(1.0f).Duration(0.12f);
    return c;
}

AnimatorControllerPtr GameAnimators::Pet() {
    auto c = std::make_shared<AnimatorController>("Pet");
    c->AddParameter("Speed", PT::Float);
    c->AddParameter("Moving", PT::Bool);
    c->AddParameter("Attack", PT::Trigger);
    // These names must match the objects AnimalKit::Build creates, dots included. Wings, halo,
    // sparkles and aura are declared for every pet, though Build adds them only for looks that
    // have them.
    const int rig = c->AddBone("Rig"), body = c->AddBone("Body"), head = c->AddBone("Head"), earL = c->AddBone("Ear.L"),
              earR = c->AddBone("Ear.R"), legFL = c->AddBone("Leg.FL"), legFR = c->AddBone("Leg.FR"),
              legBL = c->AddBone("Leg.BL"), legBR = c->AddBone("Leg.BR"), tail = c->AddBone("Tail"),
              wingL = c->AddBone("Wings.L"), wingR = c->AddBone("Wings.R"), halo = c->AddBone("Halo"),
              sparkles = c->AddBone("Sparkles"), aura = c->AddBone("Aura");
    const int blink = c->AddBlendShape("Blink");
    const int32_t speedId = Animator::StringToHash("Speed"), movingId = Animator::StringToHash("Moving");

    auto locomotion = [=](const PoseContext& ctx, Pose& out) {
        // Each pet runs on its own clock, so a pack does not breathe and blink in step.
        const float t = ctx.time + InstancePhase(ctx.animator);
        const float s = Clamp01(ctx.animator ? ctx.animator->GetFloat(speedId) : 0.0f), idle = 1.0f - s;
        // Gates only the constant forward lean of body and head, which is still scaled by s; the
        // stride itself depends on Speed alone.
        const bool moving = ctx.animator && ctx.animator->GetBool(movingId);
        auto& B = out.bones;
        // Idle: breathing, a curious head, twitching ears, a wagging tail, slow wing beats.
        const float breath = std::sin(kTau * t / 2.2f);
        B[body].scale += Vector3(0.015f, 0.04f, 0.0f) * (breath * idle);
        B[head].position.y += 0.02f * breath * idle;
        B[head].rotation += Vector3(3.0f * std::sin(kTau * t / 3.9f), 8.0f * std::sin(kTau * t / 6.1f),
                                    5.0f * std::sin(kTau * t / 4.7f)) * idle;
        // An ear flick now and then (each ear on its own beat).
        const float flickL = std::fmod(t, 2.9f) < 0.18f ? std::sin(3.1415927f * std::fmod(t, 2.9f) / 0.18f) : 0.0f;
        // A flick is a half sine lasting 0.18 s. The left ear repeats every 2.9 s and the right
        // every 3.7 s, shifted so that its first one after zero comes at t = 2.4.
        const float flickR = std::fmod(t + 1.3f, 3.7f) < 0.18f ? std::sin(3.1415927f * std::fmod(t + 1.3f, 3.7f) / 0.18f) : 0.0f;
        B[earL].rotation.z += (3.0f * std::sin(kTau * t / 2.0f) + 18.0f * flickL) * idle;
        B[earR].rotation.z -= (3.0f * std::sin(kTau * t / 2.0f + 0.7f) + 18.0f * flickR) * idle;
        B[tail].rotation.y += 18.0f * std::sin(kTau * t / 0.9f) * idle;
        const float beat = std::sin(kTau * t / 1.6f);
        // Build sets the wings at -28 and 208 degrees, mirror images about the vertical, so
        // opposite signs keep them symmetric: a 10 degree beat gives -38 and 218.
        B[wingL].rotation.z -= 10.0f * beat * idle;
        B[wingR].rotation.z += 10.0f * beat * idle;
        // Walk: a bouncy trot, two hops per stride, diagonal leg pairs together; everything on the
        // back bounces with the body.
        const float p = kTau * 2.6f * t, sp = std::sin(p), hop = std::fabs(sp);
        const float lift = 0.07f * hop * s;
        // Head, tail and wings are siblings of the body under the rig, so they must be lifted
        // themselves or they would come apart from it. Ears and halo follow as children of the
        // head, and the legs are left out because they stay on the ground.
        for (int b : {body, head, tail, wingL, wingR}) B[b].position.y += lift;
        B[body].rotation += Vector3(moving ? 4.0f * s : 0.0f, 0.0f, 5.0f * sp * s);
        // Squash and stretch: at the top of a hop the body is 0.06 taller and narrower, at ground
        // contact 0.06 flatter and wider. Halfway, at hop = 0.5, the height terms cancel.
        B[body].scale += Vector3(-0.03f, 0.06f, -0.02f) * (hop * s) + Vector3(0.04f, -0.06f, 0.0f) * ((1.0f - hop) * s);
        B[head].position.y += 0.025f * std::fabs(std::sin(p + 0.5f)) * s;
        B[head].rotation.x += (4.0f * std::sin(2.0f * p + 0.6f) + (moving ? 4.0f : 0.0f)) * s;
        B[legFL].rotation.x += 38.0f * sp * s;
        B[legBR].rotation.x += 38.0f * sp * s;
        B[legFR].rotation.x -= 38.0f * sp * s;
        B[legBL].rotation.x -= 38.0f * sp * s;
        B[earL].rotation.x -= 14.0f * hop * s;
        B[earR].rotation.x -= 14.0f * hop * s;
        B[tail].rotation += Vector3(12.0f * hop, 26.0f * sp, 0.0f) * s;
        // The wings beat 3.2 times a second when walking against 0.625 when idle, independently of
        // the stride.
        const float flap = std::sin(kTau * 3.2f * t);
        B[wingL].rotation.z -= 28.0f * flap * s;
        B[wingR].rotation.z += 28.0f * flap * s;
        // Grand parts float and shine in every state.
        B[halo].position.y += 0.03f * std::sin(kTau * t / 1.7f);
        // The angle is computed from the clock, not accumulated between frames: 40 degrees a
        // second makes a full turn in 9 s.
        B[halo].rotation.y += 40.0f * t;
        B[sparkles].rotation.y += 70.0f * t;
        B[sparkles].position.y += 0.05f * std::sin(kTau * t / 2.3f);
        UniformScale(B[aura], 0.1f * std::sin(kTau * t / 1.4f));
        // Blink every 3.1 s, and a double blink every third time.
        const float phase = std::fmod(t, 3.1f);
        // 9.3 s is three blink periods, so this holds during the third one. At t = 6.2 the first
        // blink starts, and the second follows at 6.42.
        const bool twice = std::fmod(t, 9.3f) >= 6.2f;
        if (phase < 0.14f) out.blendShapes[blink] = 100.0f * std::sin(3.1415927f * phase / 0.14f);
        else if (twice && phase >= 0.22f && phase < 0.36f)
            out.blendShapes[blink] = 100.0f * std::sin(3.1415927f * (phase - 0.22f) / 0.14f);
    };
    auto attack = [=](const PoseContext& ctx, Pose& out) {
        const float n = ctx.normalizedTime;
        // Crouch until 0.4, lunge until 0.62 (the hit), then back.
        const float w = n < 0.4f ? Ease(n / 0.4f) : (n < 0.62f ? 1.0f - Ease((n - 0.4f) / 0.22f) : 0.0f);
        // Same crossover as in Character, with a later peak: k reaches 1 at n = 0.62, about 0.22 s
        // into the 0.36 s attack.
        const float k = n < 0.4f ? 0.0f : (n < 0.62f ? Ease((n - 0.4f) / 0.22f) : 1.0f - Ease((n - 0.62f) / 0.38f));
        auto& B = out.bones;
        // Moving the rig carries all parts forward together while the root, which holds the
        // Animator, stays where the game put it.
        B[rig].position.z += -0.06f * w + 0.2f * k;
        B[body].position.y += -0.04f * w;
        B[body].rotation.x += -6.0f * w + 12.0f * k;
        B[body].scale += Vector3(0.06f * w, -0.1f * w, 0.14f * k);
        B[head].position += Vector3(0.0f, -0.03f * w - 0.05f * k, 0.1f * k);
        B[head].rotation.x += -14.0f * w + 28.0f * k;
        B[legFL].rotation.x -= 30.0f * k;
        B[legFR].rotation.x -= 30.0f * k;
        B[legBL].rotation.x += 22.0f * k;
        B[legBR].rotation.x += 22.0f * k;
        B[earL].rotation.x -= 25.0f * k;
        B[earR].rotation.x -= 25.0f * k;
        B[tail].rotation.x -= 25.0f * k;
        B[wingL].rotation.z -= 35.0f * k;
        B[wingR].rotation.z += 35.0f * k;
    };
    const int loco = c->AddState(0, "Locomotion", locomotion, 1.0f, true);
    // The attack reads only normalized time, so changing this length rescales the whole motion,
    // including the moment of the hit.
    const int atk = c->AddState(0, "Attack", attack, 0.36f, false);
    c->AddTransition(0, loco, atk).When("Attack").Duration(0.03f);
    c->AddTransition(0, atk, loco).ExitTime(1.0f).Duration(0.1f);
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
            // A damped wobble of one and a quarter cycles that is zero at both ends. At n = 0.2
            // the sine is 1 and k is 0.64, so the crystal is 0.16 flatter and 0.096 wider.
            const float n = x.normalizedTime, k = std::sin(3.1415927f * 2.5f * n) * (1.0f - n) * (1.0f - n);
            o.bones[self].scale += Vector3(0.15f * k, -0.25f * k, 0.15f * k);
        },
        0.3f, false);
    // A new hit during the reaction restarts it at once, so rapid hits each show.
    c->AddAnyStateTransition(0, hit, 0.0f).When("Hit").CanTransitionToSelf(true);
    c->AddTransition(0, hit, idle, 0.0f).ExitTime(1.0f);
    return c;
}

AnimatorControllerPtr GameAnimators::Egg(bool autoPlay) {
    auto c = std::make_shared<AnimatorController>("Egg");
    c->AddParameter("Hatch", PT::Trigger);
    const int self = c->AddBone("");
    // One whole sine per loop starts and ends at zero, so the sway repeats without a jump.
    const int idle = c->AddState(
        0, "Idle", [=](const PoseContext& x, Pose& o) { o.bones[self].rotation.z += 3.0f * std::sin(kTau * x.normalizedTime); },
        2.0f, true);
    const int wobble = c->AddState(
        0, "Wobble",
        [=](const PoseContext& x, Pose& o) {
            const float n = x.normalizedTime;
            // The swing widens from 4 towards 24 degrees over five whole cycles and ends at zero,
            // which lets the crack follow without blending.
            o.bones[self].rotation.z += (4.0f + 20.0f * n) * std::sin(kTau * 5.0f * n);
            o.bones[self].scale.y += 0.04f * n * std::sin(kTau * 10.0f * n);
        },
        1.2f, false);
    const int crack = c->AddState(
        0, "Crack",
        [=](const PoseContext& x, Pose& o) {
            const float n = x.normalizedTime;
            // Swells to 1.25 at n = 0.45, then shrinks to 0 at the end; both branches give 1.25
            // where they meet.
            const float s = n < 0.45f ? 1.0f + 0.25f * Ease(n / 0.45f) : 1.25f * (1.0f - Ease((n - 0.45f) / 0.55f));
            UniformScale(o.bones[self], s - 1.0f);
        },
        0.4f, false);
    // Holds the zero scale that the crack ends with, so the egg stays hidden.
    const int hatched = c->AddState(0, "Hatched", [=](const PoseContext&, Pose& o) { UniformScale(o.bones[self], -1.0f); });
    // Raised when the egg has shrunk to nothing, 1.6 s after the wobble began (1.2 + 0.4).
    c->AddEvent(0, crack, 1.0f, kHatchEndEvent);
    c->AddTransition(0, idle, wobble, 0.0f).When("Hatch");
    // Lets the same egg be used again. Wobble and crack have no transition on Hatch, so a hatch in
    // progress is not restarted.
    c->AddTransition(0, hatched, wobble, 0.0f).When("Hatch");
    c->AddTransition(0, wobble, crack, 0.0f).ExitTime(1.0f);
    c->AddTransition(0, crack, hatched, 0.0f).ExitTime(1.0f);
    c->SetDefaultState(0, autoPlay ? wobble : idle);
    return c;
}

AnimatorControllerPtr GameAnimators::EggHatch() {
    auto c = std::make_shared<AnimatorController>("EggHatch");
    c->AddParameter("Hatch", PT::Trigger);
    const int shell = c->AddBone("Shell"), top = c->AddBone("Top"), bottom = c->AddBone("Bottom"),
              cracks = c->AddBone("Cracks"), flash = c->AddBone("Flash"), rays = c->AddBone("Rays"),
              glow = c->AddBone("Glow"), sparkles = c->AddBone("Sparkles");
    // Light and sparkle that belong to the whole egg, in every state before the burst.
    auto shine = [=](float t, Pose& o) {
        // Flash and rays are kept at zero size until the burst, which drives them itself and does
        // not call this function.
        UniformScale(o.bones[flash], -1.0f);
        UniformScale(o.bones[rays], -1.0f);
        UniformScale(o.bones[glow], 0.04f * std::sin(kTau * t / 0.8f));
        o.bones[sparkles].rotation.y += 90.0f * t;
        o.bones[sparkles].position.y += 0.04f * std::sin(kTau * t / 1.1f);
    };
    const int wobble = c->AddState(
        0, "Wobble",
        [=](const PoseContext& x, Pose& o) {
            const float n = x.normalizedTime;
            auto& B = o.bones;
            // The squared growth keeps the start calm: 3 degrees at first, 8.5 halfway and up to
            // 25 near the end.
            B[shell].rotation.z += (3.0f + 22.0f * n * n) * std::sin(kTau * 4.5f * n);
            B[shell].rotation.x += 4.0f * n * std::sin(kTau * 3.0f * n + 1.0f);
            B[shell].position.y += 0.05f * n * std::fabs(std::sin(kTau * 2.25f * n));
            // The cracks rise out of the shell over the last part of the wobble.
            UniformScale(B[cracks], -0.04f * (1.0f - Ease((n - 0.7f) / 0.25f)));
            shine(x.time, o);
        },
        1.3f, false);
    const int crack = c->AddState(
        0, "Crack",
        [=](const PoseContext& x, Pose& o) {
            const float n = x.normalizedTime, k = std::sin(kTau * 2.0f * n);
            auto& B = o.bones;
            B[shell].scale += Vector3(0.07f * k, -0.06f * k, 0.07f * k) * (0.5f + n);
            B[shell].rotation.z += 7.0f * std::sin(kTau * 7.0f * n);
            B[top].position.y += 0.035f * Ease(n);
            // 1.3 is the wobble's length, so glow and sparkles continue from where that state left
            // them. Change both together, as well as the 1.75 in the burst, or the sparkles will
            // jump.
            shine(x.time + 1.3f, o);
        },
        0.45f, false);
    const int burst = c->AddState(
        0, "Burst",
        [=](const PoseContext& x, Pose& o) {
            const float n = x.normalizedTime;
            auto& B = o.bones;
            // The top flies in an arc that peaks at about 0.51 near n = 0.86, while the scale
            // below removes it before it could land.
            B[top].position += Vector3(0.3f * n, 1.2f * n - 0.7f * n * n, 0.1f * n);
            B[top].rotation += Vector3(40.0f * n, 0.0f, -170.0f * n);
            UniformScale(B[top], -Ease((n - 0.45f) / 0.55f));
            B[bottom].position.y -= 0.05f * n;
            B[bottom].scale += Vector3(0.08f, -0.15f, 0.08f) * Ease(n / 0.3f);
            UniformScale(B[bottom], -Ease((n - 0.25f) / 0.75f) * 0.9f);
            UniformScale(B[cracks], -1.0f);
            UniformScale(B[glow], -1.0f);
            const float f = n < 0.9f ? std::sin(3.1415927f * n / 0.9f) : 0.0f;
            // The flash grows to 2.2 at n = 0.45 and is back at zero size by n = 0.9.
            UniformScale(B[flash], -1.0f + 3.2f * f);
            UniformScale(B[rays], -1.0f + 2.6f * std::sin(3.1415927f * n));
            B[rays].rotation.y += 80.0f * n;
            // 1.75 is wobble plus crack (1.3 + 0.45), which keeps the turn continuous.
            B[sparkles].rotation.y += 90.0f * (x.time + 1.75f);
            // The sparkles spread to 1.6 at n = 0.5, then collapse: at the end 1 + 1.2 - 2.2 is 0.
            UniformScale(B[sparkles], 1.2f * n - Ease((n - 0.5f) / 0.5f) * 2.2f);
        },
        0.5f, false);
    const int hatched = c->AddState(0, "Hatched", [=](const PoseContext&, Pose& o) {
        // Flash, rays and sparkles already end the burst at zero and are held there; the shell is
        // hidden only now.
        for (int b : {shell, flash, rays, sparkles}) UniformScale(o.bones[b], -1.0f);
    });
    c->AddEvent(0, burst, 1.0f, kHatchEndEvent);
    c->AddTransition(0, wobble, crack, 0.0f).ExitTime(1.0f);
    c->AddTransition(0, crack, burst, 0.0f).ExitTime(1.0f);
    c->AddTransition(0, burst, hatched, 0.0f).ExitTime(1.0f);
    // Unlike Egg, a Hatch trigger restarts the sequence from any state, even in the middle of the
    // wobble.
    c->AddAnyStateTransition(0, wobble, 0.0f).When("Hatch").CanTransitionToSelf(true);
    return c;
}

}  // namespace game
