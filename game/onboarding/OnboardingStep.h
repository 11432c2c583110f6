// OnboardingStep: one step of a step-by-step tutorial — the text typed on its canvas, the index of
// the step that follows, and what the step waits for (a trigger before it shows, a press after).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// What holds a step back until it is met; only Gold is ever met (the player's money).
enum class OnboardingStepActivationTriggerType : int32_t { Gold = 0, Gems = 1, UnlockedUnit = 2 };

template <>
struct EnumTable<OnboardingStepActivationTriggerType> {
    static constexpr std::string_view names[] = {"Gold", "Gems", "UnlockedUnit"};
};

struct OnboardingStep {
    int32_t stepID = 0;  // shown in the log; -1 marks a missing step
    std::string stepDescription;
    int32_t nextStepID = 0;  // list index of the next step; negative: the tutorial ends
    std::string followUpStepDescription;
    bool slowDownTime = false;  // a quarter speed from this step on, and faster typing
    bool showControlTutorial = false;
    bool hasSpecialTrigger = false;
    OnboardingStepActivationTriggerType onboardingStepActivationTriggerType = OnboardingStepActivationTriggerType::Gold;
    int32_t specialTriggerValue = 0;  // Gold: the money the player must have
    bool hasUITarget = false;         // waits on something outside the canvas: button and canvas hide
    int32_t tabTargetID = 0;
    int32_t tabElementTargetID = 0;
};

}  // namespace game
