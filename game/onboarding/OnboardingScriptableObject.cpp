/*
 * Turns a parsed content node into a list of tutorial steps and looks steps up by list index.
 * Reading does not stop at a bad entry: fields are fetched one by one, each with a fallback and,
 * for numbers, a range. Lookup answers a bad index with a marked step instead of failing, so
 * callers test stepID for -1.
 */
#include "game/onboarding/OnboardingScriptableObject.h"

#include "game/content/ContentNode.h"

namespace game {

OnboardingStep OnboardingScriptableObject::GetStep(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= onboardingSteps.size()) {
        OnboardingStep missing;
        missing.stepID = -1;
        return missing;
    }
    return onboardingSteps[static_cast<size_t>(index)];
}

OnboardingScriptableObject OnboardingScriptableObject::Read(const ContentNode& file) {
    OnboardingScriptableObject so;
    if (!file.ExpectObject() || !file.Require("steps")) return so;
    // The highest index a full list could have, 255. It bounds nextStepID by the cap and not by
    // this file's own length, so in a list of 3 a link to 10 is within range here, and GetStep
    // then returns the missing step for it.
    const int32_t last = static_cast<int32_t>(kMaxSteps) - 1;
    const size_t n = file.List("steps", kMaxSteps);
    for (size_t i = 0; i < n; ++i) {
        const ContentNode s = file["steps"][i];
        OnboardingStep step;
        if (s.ExpectObject()) {
            // Each is reported when missing; the rest of the step is still read and checked.
            for (const char* key : {"stepID", "stepDescription", "nextStepID"}) s.Require(key);
            // -1 is kept for "no step", so a step's own identifier is never negative.
            step.stepID = s.Int("stepID", static_cast<int32_t>(i), 0, 1000000);
            step.stepDescription = s.String("stepDescription", "", 400);
            step.nextStepID = s.Int("nextStepID", -1, -1, last);
            step.followUpStepDescription = s.String("followUpStepDescription", "", 400);
            step.slowDownTime = s.Bool("slowDownTime", false);
            step.showControlTutorial = s.Bool("showControlTutorial", false);
            step.hasSpecialTrigger = s.Bool("hasSpecialTrigger", false);
            step.onboardingStepActivationTriggerType =
                s.Enum("onboardingStepActivationTriggerType", step.onboardingStepActivationTriggerType, "trigger type");
            step.specialTriggerValue = s.Int("specialTriggerValue", 0, 0, 1000000000);
            step.hasUITarget = s.Bool("hasUITarget", false);
            step.tabTargetID = s.Int("tabTargetID", 0, -1, 1000);
            step.tabElementTargetID = s.Int("tabElementTargetID", 0, -1, 1000);
        }
        // An entry that is not an object is still added, with default fields: links are list
        // positions, and dropping one would shift every later step.
        so.onboardingSteps.push_back(std::move(step));
    }
    return so;
}

}  // namespace game
