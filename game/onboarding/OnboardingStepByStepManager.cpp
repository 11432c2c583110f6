#include "game/onboarding/OnboardingStepByStepManager.h"

#include <utility>

#include "engine/log/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/routines/Scheduler.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/TextResources.h"
#include "game/effects/TextWritingEffect.h"
#include "game/progress/MoneyManager.h"

namespace game {

namespace {
constexpr float kTriggerCheckSeconds = 1.0f;
// A step that waits on something outside the canvas keeps its text up this long before the canvas
// makes way.
constexpr float kUITargetFirstWait = 1.5f;
constexpr float kUITargetSecondWait = 1.25f;
}  // namespace

void OnboardingStepByStepManager::Init() {
    persistOnSceneLoad = false;
    MonoSingleton::Init();
}

void OnboardingStepByStepManager::setMainCanvas(engine::GameObject* canvas) {
    mainCanvas_.reset(canvas);
    if (canvas && !isOnboardingActive) canvas->SetActive(false);
}

void OnboardingStepByStepManager::setNextStepButton(engine::ui::Button* button) {
    if (engine::ui::Button* old = nextStepButton_.get()) old->onClick.Remove(this);
    nextStepButton_.reset(button);
    if (button) button->onClick.Add(this, [this] { OnNextButtonClicked(); });
}

void OnboardingStepByStepManager::SetOnboardingState(bool hasOnboarding, std::shared_ptr<const OnboardingScriptableObject> onboarding) {
    if (hasOnboarding) {
        currentOnboardingSO = std::move(onboarding);
        InitialiseOnboarding();
        return;
    }
    if (engine::ui::Button* b = nextStepButton_.get()) b->onClick.Clear();
    Stop();
    engine::Object::Destroy(gameObject());
}

void OnboardingStepByStepManager::InitialiseOnboarding() {
    if (isOnboardingActive || !currentOnboardingSO) return;
    isOnboardingActive = true;
    routine_ = StartCoroutine(TutorialRoutine(engine::PlayerPrefs::GetInt(TextResources::KEY_ONBOARDING_STEP, 0)));
}

void OnboardingStepByStepManager::ToggleUI(bool state) {
    if (engine::GameObject* c = mainCanvas_.get()) c->SetActive(state);
}

void OnboardingStepByStepManager::Stop() {
    if (!isOnboardingActive && !engine::Scheduler::IsRunning(routine_)) return;
    if (engine::Scheduler::IsRunning(routine_)) StopCoroutine(routine_);
    Finish();
}

void OnboardingStepByStepManager::Finish() {
    routine_ = {};
    onStepCompletedAction.Remove(this);
    isOnboardingActive = false;
    waitingForUserConfirmation = false;
    triggerPending_ = false;
    shownStepID_ = -1;
    shownText_.clear();
    engine::Time::setTimeScale(1.0f);
    ToggleUI(false);
}

void OnboardingStepByStepManager::OnDisable() {
    MonoSingleton::OnDisable();
    Stop();
}

void OnboardingStepByStepManager::OnDestroy() { Stop(); }

engine::Routine OnboardingStepByStepManager::TutorialRoutine(int32_t index) {
    ToggleUI(true);
    OnboardingStep step = currentOnboardingSO->GetStep(index);
    // A start index without a step ends the tutorial like its last step would.
    if (step.stepID == -1) {
        engine::Debug::LogWarning("Step-by-step onboarding: no step at index " + std::to_string(index) + "; the tutorial ends.");
        Finish();
        co_return;
    }
    onStepCompletedAction.Remove(this);
    onStepCompletedAction.Add(this, [this](const OnboardingStep& s) { OnStepTargetReached(s); });

    while (isOnboardingActive) {
        if (step.hasSpecialTrigger) {
            // Checked once a second, and the step shows as soon as a check finds the trigger met
            // (so within a second of the money reaching the amount). Only gold is ever met, and
            // only while the game runs.
            triggerPending_ = true;
            while (true) {
                const GameManager* gm = GameManager::instance();
                if (gm && gm->gameState() == GameState::Started &&
                    step.onboardingStepActivationTriggerType == OnboardingStepActivationTriggerType::Gold) {
                    const MoneyManager* money = MoneyManager::instance();
                    triggerPending_ = !(money && money->HasBalance(static_cast<float>(step.specialTriggerValue)));
                }
                if (!triggerPending_) break;
                co_await engine::WaitForSeconds(kTriggerCheckSeconds);
            }
        }
        if (step.slowDownTime) engine::Time::setTimeScale(kSlowTimeScale);

        waitingForUserConfirmation = true;
        shownStepID_ = step.stepID;
        shownText_ = step.stepDescription;
        engine::Debug::Log("Set Onboarding Step: " + std::to_string(step.stepID) + " ; Description: " + step.stepDescription);
        if (engine::ui::Text* label = mainTutorialTMP.get())
            if (TextWritingEffect* writer = TextWritingEffect::instance())
                writer->WriteText(label, step.stepDescription, step.slowDownTime ? kSlowTypingDelay : kTypingDelay);
        if (engine::ui::Button* b = nextStepButton_.get()) b->gameObject()->SetActive(!step.hasUITarget);

        if (step.hasUITarget) {
            co_await engine::WaitForSeconds(kUITargetFirstWait);
            co_await engine::WaitForSeconds(kUITargetSecondWait);
        }
        // A canvas hidden by an earlier step comes back; a step that waits elsewhere makes way.
        if (waitingForUserConfirmation) ToggleUI(!step.hasUITarget);

        co_await engine::WaitWhile([this] { return waitingForUserConfirmation; });

        isOnboardingActive = step.nextStepID >= 0;
        if (isOnboardingActive) {
            step = currentOnboardingSO->GetStep(step.nextStepID);
            // An index past the end of the list ends the tutorial instead of showing an empty step.
            if (step.stepID == -1) isOnboardingActive = false;
        }
        co_await engine::NextFrame();
    }
    Finish();
}

}  // namespace game
