// OnboardingScriptableObject: a step-by-step tutorial as data — its steps in list order, read and
// checked from content/stepbystep.json (every key typed and range-checked, unknown keys reported).
#pragma once
#include <cstdint>
#include <vector>

#include "game/onboarding/OnboardingStep.h"

namespace game {

class ContentNode;

class OnboardingScriptableObject {
public:
    static constexpr size_t kMaxSteps = 256;

    std::vector<OnboardingStep> onboardingSteps;

    // The step at that index; outside the list, a step with stepID -1, an empty text and every
    // other field zero or false.
    OnboardingStep GetStep(int32_t onboardingStepIndex) const;

    // {"steps": [ {stepID, stepDescription, nextStepID, ...} ]}; every problem is reported against
    // its key and the step keeps the field's default.
    static OnboardingScriptableObject Read(const ContentNode& file);
};

}  // namespace game
