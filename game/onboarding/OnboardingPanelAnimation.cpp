/*
 * Builds a one-layer animator graph whose state callbacks add scale offsets to the bones rather
 * than set them. The rest state has no callback and so adds nothing. The integer parameter starts
 * the pop, the pop's own end leads on to the looping pulse, and 0 leads back from either.
 */
#include "game/onboarding/OnboardingPanelAnimation.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace game {

using engine::AnimatorController;
using engine::Pose;
using engine::PoseContext;
using engine::Vector3;
using PT = engine::AnimatorControllerParameterType;

float OnboardingPanelAnimation::PopOffset(float n) {
    n = std::clamp(n, 0.0f, 1.0f);
    // Ease-out-back: rises past 1 by ~8% near the end, then settles.
    const float c1 = 1.70158f, c3 = c1 + 1.0f;
    const float m = n - 1.0f;
    const float e = 1.0f + c3 * m * m * m + c1 * m * m;
    // At n = 0, m is -1 and e is 1 - 2.70158 + 1.70158 = 0, giving -0.35; past e = 1 the offset
    // turns positive, which is the overshoot.
    return -0.35f * (1.0f - e);
}

engine::AnimatorControllerPtr OnboardingPanelAnimation::Controller() {
    auto c = std::make_shared<AnimatorController>("OnboardingPanel");
    c->AddParameter(kStepParameter, PT::Int);
    const int box = c->AddBone("GuidanceBox");
    const int mask = c->AddBone("TapMask");
    const int rest = c->AddState(0, "Rest", nullptr);
    const int show = c->AddState(
        0, "Show",
        [=](const PoseContext& x, Pose& o) {
            const float s = PopOffset(x.normalizedTime);
            o.bones[box].scale += Vector3(s, s, s);
            o.bones[mask].scale += Vector3(-s, -s, -s) * 0.6f;  // the ring closes in onto the focus
        },
        kShowSeconds, false);
    const int pulse = c->AddState(
        0, "Pulse",
        [=](const PoseContext& x, Pose& o) {
            // k runs 0, 0.09, 0 at times 0, 0.5, 1, so the loop has no jump at its seam and starts
            // from the offset the pop ends on.
            const float k = 0.09f * 0.5f * (1.0f - std::cos(6.2831853f * x.normalizedTime));
            o.bones[mask].scale += Vector3(k, k, k);
        },
        kPulseSeconds, true);
    c->AddTransition(0, rest, show, 0.0f).Equals(kStepParameter, 1);
    c->AddTransition(0, show, pulse, 0.1f).ExitTime(1.0f);
    c->AddTransition(0, show, rest, 0.1f).Equals(kStepParameter, 0);
    c->AddTransition(0, pulse, rest, 0.15f).Equals(kStepParameter, 0);
    return c;
}

}  // namespace game
