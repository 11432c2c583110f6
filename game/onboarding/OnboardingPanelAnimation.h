// OnboardingPanelAnimation: the guidance panel's animator controller. Integer "OnboardingStep":
// 1 pops the guidance box in (a short ease-out with a little overshoot) and then pulses the tap
// mask's ring while the step waits; 0 puts both back at rest. Bones "GuidanceBox" and "TapMask"
// (children of the panel, found by name).
#pragma once
#include "engine/animation/AnimatorController.h"

namespace game {

struct OnboardingPanelAnimation {
    static constexpr const char* kStepParameter = "OnboardingStep";
    static constexpr float kShowSeconds = 0.3f;
    static constexpr float kPulseSeconds = 1.1f;

    static engine::AnimatorControllerPtr Controller();
    // The guidance box's scale offset at normalised time n of the pop (−0.35 at 0, 0 at 1).
    static float PopOffset(float n);
};

}  // namespace game
