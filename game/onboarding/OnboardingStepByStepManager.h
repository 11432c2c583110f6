// OnboardingStepByStepManager: runs a tutorial written as data (OnboardingScriptableObject) — one
// step at a time typed out on its own canvas, optionally slowing the game to a quarter speed, holding
// a step back until the player has enough gold, and moving on when the player presses the canvas's
// next button. Each step names the list index of the next; a negative one ends the tutorial.
// Nothing in the game starts it: SetOnboardingState is its entry point.
//
// Whenever the tutorial stops — at its end, at a missing step, or with the manager switched off or
// destroyed — the canvas hides and the time scale is back at 1. Once destroyed there is no manager:
// instance() then reads null rather than making one without a canvas.
//
// Wiring (StepByStep feature): the canvas, its text label and next button with the setters.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/MonoSingleton.h"
#include "game/onboarding/OnboardingScriptableObject.h"

namespace game {

class OnboardingStepByStepManager : public MonoSingleton<OnboardingStepByStepManager> {
public:
    static constexpr const char* kClassName = "OnboardingStepByStepManager";
    // Without its canvas a manager cannot show anything: no temporary one is ever made.
    static constexpr bool kTemporaryInstanceAllowed = false;
    static constexpr float kSlowTimeScale = 0.25f;
    static constexpr float kSlowTypingDelay = 0.005f;
    static constexpr float kTypingDelay = 0.05f;

    void Init() override;

    // true: take the tutorial and start it; false: drop the next button's listeners and destroy
    // the manager's object.
    void SetOnboardingState(bool hasOnboarding, std::shared_ptr<const OnboardingScriptableObject> onboarding);
    // Starts the tutorial from the stored step index ("key_onboarding_step", default 0) unless it runs.
    void InitialiseOnboarding();
    // The next button: confirms the shown step.
    void OnNextButtonClicked() { waitingForUserConfirmation = false; }
    void OnStepTargetReached(const OnboardingStep&) {}
    void ToggleUI(bool state);

    // Raised by nobody; the routine listens so that a step target could confirm a step.
    engine::Action<const OnboardingStep&> onStepCompletedAction;

    // ---- wiring --------------------------------------------------------------------------------
    void setMainCanvas(engine::GameObject* canvas);
    void setMainTutorialTMP(engine::ui::Text* label) { mainTutorialTMP.reset(label); }
    // Subscribes OnNextButtonClicked to its press.
    void setNextStepButton(engine::ui::Button* button);

    // ---- reading -------------------------------------------------------------------------------
    bool isActive() const { return isOnboardingActive; }
    bool isWaitingForConfirmation() const { return waitingForUserConfirmation; }
    // The shown step's identifier (-1 when none is shown).
    int32_t stepID() const { return shownStepID_; }
    // The shown step's whole text ("" when none).
    const std::string& text() const { return shownText_; }
    bool isTriggerPending() const { return triggerPending_; }
    engine::GameObject* mainCanvas() const { return mainCanvas_.get(); }
    engine::ui::Text* tutorialText() const { return mainTutorialTMP.get(); }
    engine::ui::Button* nextStepButton() const { return nextStepButton_.get(); }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine TutorialRoutine(int32_t index);
    // Ends a running tutorial (nothing when none runs).
    void Stop();
    // The end of every run: canvas hidden, time scale 1, nothing waiting.
    void Finish();

    engine::Ref<engine::GameObject> mainCanvas_;
    engine::Ref<engine::ui::Text> mainTutorialTMP;
    engine::Ref<engine::ui::Button> nextStepButton_;
    std::shared_ptr<const OnboardingScriptableObject> currentOnboardingSO;
    bool isOnboardingActive = false;
    bool waitingForUserConfirmation = false;
    bool triggerPending_ = false;
    int32_t shownStepID_ = -1;
    std::string shownText_;
    engine::RoutineHandle routine_;
};

}  // namespace game
