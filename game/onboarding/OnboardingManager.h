// OnboardingManager: the on-screen guide of the tutorials. For each step it shows the guidance panel
// over the game, moves the tap mask onto what the player must touch (a control, a canvas position or
// a spot in the world), puts the hand pointer next to it, writes the guidance text, and waits until
// the screens report that the player did it (DidPerformStep, through the OnboardingSteps slot). It
// runs one focus at a time (ToggleOnboarding) or a sequence (SetTutorialSteps), and holds the
// scene's path guide line, through which the tutorials lead the player to places in the world.
//
// While a screen step waits, the backdrop around the mask takes every press, so a finger (and the
// harness's `tap`) reaches only the control inside the mask. A world step does not block: the
// player walks to the spot.
//
// Wiring (OnboardingBuilder): the canvas and its parts with the setters; the path line with
// setPlayerNavMeshPathController. Every part may be missing; the routines then skip it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MonoSingleton.h"
#include "game/core/OnboardingSteps.h"
#include "game/onboarding/OnboardingFocusPoint.h"
#include "game/onboarding/TapMaskHole.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace game {

class PlayerNavMeshPathController;

class OnboardingManager : public MonoSingleton<OnboardingManager>, public OnboardingSteps {
public:
    static constexpr const char* kClassName = "OnboardingManager";
    static constexpr const char* kStepParameter = "OnboardingStep";

    enum class Mode { None, Single, Sequence };
    // Where the running step is: being placed, waiting for the player, or closing.
    enum class Phase { Idle, Placing, Waiting, Closing };

    void Init() override;

    // Guide to a spot in the world.
    void ToggleOnboarding(engine::Vector3 worldPos, std::string_view message);
    // Guide to a position on the onboarding canvas (world units of the canvas: screen pixels).
    void ToggleOnboarding(engine::Vector2 uiItemPos, std::string_view message);
    // Guide to a control; with overrideCurrentStep it replaces a running single focus at once.
    void ToggleOnboarding(engine::Transform* uiItemTr, std::string_view message, bool overrideCurrentStep = false);
    // Like the control form, without keeping the routine (an override cannot stop it) and without
    // the missing-control message: without a control it guides to the canvas position (0, 0).
    void SetReturnToLandscaping(engine::Transform* uiItemTr, std::string_view message);
    // Runs a sequence of steps; dropped while guidance runs.
    void SetTutorialSteps(std::vector<OnboardingFocusPoint> steps);

    // The player did what the current step asked. A report while the step is still being placed
    // ends it as soon as it is placed; in a sequence, a report in the gap between two steps carries
    // to the next one.
    void DidPerformStep() override;
    // Ends a running sequence at once (its goal was reached some other way).
    void EndTutorialSteps() override;

    bool IsOnboardingActive() const { return isOnboardingActive; }
    bool IsInTutorial() const { return isOnboardingActive; }

    // Shows or hides the panel and its backdrop together.
    void ToggleOnboardingPanel(bool v);
    // Places the tap mask on the focus and sets the guidance text.
    void FocusTapMask(const OnboardingFocusPoint& focus);
    // Hides the backdrop and the tap mask and sets the drag text.
    void SwitchOnboardingToMerge();
    // The panel animator's integer "OnboardingStep" (0 closing, 1 showing a step).
    void SetOnboardingStep(int32_t step);

    PlayerNavMeshPathController* GetPlayerNavMeshPathController() const { return playerNavMeshPathController.get(); }
    void setPlayerNavMeshPathController(PlayerNavMeshPathController* p);
    void SetPathTarget(engine::Vector3 worldPos);

    // ---- wiring --------------------------------------------------------------------------------
    void setMainCanvasRect(engine::ui::RectTransform* r) { mainCanvasRect.reset(r); }
    void setOnboardingPanel(engine::GameObject* go) { onboardingPanel.reset(go); }
    void setOnboardingPurchaseBG(engine::GameObject* go) { onboardingPurchaseBG.reset(go); }
    void setTapMaskRectTr(engine::ui::RectTransform* r);
    void setOnboardingGuidanceTMP(engine::ui::Text* t) { onboardingGuidanceTMP.reset(t); }
    void setTapToHandTutorialTr(engine::Transform* t) { tapToHandTutorialTr.reset(t); }
    // The backdrop's hole, kept on the mask (optional).
    void setTapMaskHole(TapMaskHole* hole) { hole_.reset(hole); }
    // The box around the guidance text: it moves to the other half of the screen from the focus.
    void setGuidanceBox(engine::ui::RectTransform* box) { guidanceBox_.reset(box); }
    // The mask's size around a control: the control's size plus padding on each side, at least
    // minSize; a canvas position or a world spot keeps the mask's built size.
    void setMaskSizing(float padding, float minSize) {
        maskPadding_ = padding;
        maskMinSize_ = minSize;
    }
    // The text of SwitchOnboardingToMerge (from the layout's params).
    void setMergeText(std::string_view text) { mergeText_ = text; }
    // Where the hand sits relative to the focus (canvas units for a screen focus, world units for
    // a world focus, where it is added before projecting).
    engine::Vector3 tapToPosOffset{};

    engine::ui::RectTransform* mainCanvasRectTr() const { return mainCanvasRect.get(); }
    engine::GameObject* panel() const { return onboardingPanel.get(); }
    engine::GameObject* backdrop() const { return onboardingPurchaseBG.get(); }
    engine::ui::RectTransform* tapMask() const { return tapMaskRectTr.get(); }
    engine::ui::Text* guidanceText() const { return onboardingGuidanceTMP.get(); }
    engine::Transform* handPointer() const { return tapToHandTutorialTr.get(); }

    // ---- what the dump and the tests read -------------------------------------------------------
    Mode mode() const { return mode_; }
    Phase phase() const { return phase_; }
    bool isWaitingForStep() const { return isWaitingForNextStep; }
    // Index of the running step in its sequence (0 for a single focus; -1 when idle).
    int32_t stepIndex() const { return stepIndex_; }
    // The focus of the running step (valid while mode() is not None).
    const OnboardingFocusPoint& currentFocus() const { return current_; }
    // The focused control's object name ("" for none or a world focus).
    std::string focusName() const;
    // The focus in screen pixels of the current window (origin bottom-left): the control's visible
    // centre, the canvas position, or the world spot projected by the main camera. False when there
    // is none (idle, or a world spot behind the camera).
    bool focusScreenPosition(engine::Vector2& out) const;
    bool focusScreenPositionOf(const OnboardingFocusPoint& focus, engine::Vector2& out) const;

protected:
    void OnDestroy() override;
    // Keeps the pointer and the mask on a focus that moves on the screen while its step waits (a
    // world spot as the camera follows the player, a control in a scrolling list).
    void LateUpdate() override;

private:
    engine::Routine SingleFocusRoutine(OnboardingFocusPoint focus);
    engine::Routine SequenceRoutine(std::vector<OnboardingFocusPoint> steps);
    void StartSingle(OnboardingFocusPoint focus, bool keepHandle);
    void ShowCanvas();
    void PlacePointer(const OnboardingFocusPoint& focus);
    void PlaceMask(const OnboardingFocusPoint& focus);
    // The point of a control the guide aims at: the centre of its rectangle (its pivot when it is
    // not an interface element).
    static engine::Vector3 AimOf(const engine::Transform* control);
    // Shows the pointer, focuses the mask and starts waiting (unless a report already came).
    void ShowStep(const OnboardingFocusPoint& focus);
    void CloseStep();
    void EndGuidance();
    engine::Camera* Cam();
    static std::string NameOf(const OnboardingFocusPoint& f);
    static std::string ToText(engine::Vector3 v);

    engine::Ref<engine::ui::RectTransform> mainCanvasRect;
    engine::Ref<engine::GameObject> onboardingPanel;
    engine::Ref<engine::GameObject> onboardingPurchaseBG;
    engine::Ref<engine::ui::RectTransform> tapMaskRectTr;
    engine::Ref<engine::ui::Text> onboardingGuidanceTMP;
    engine::Ref<engine::Transform> tapToHandTutorialTr;
    engine::Ref<PlayerNavMeshPathController> playerNavMeshPathController;
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<engine::Animator> onboardingPanelAnimator;
    engine::Ref<TapMaskHole> hole_;
    engine::Ref<engine::ui::RectTransform> guidanceBox_;
    engine::Vector2 maskBuiltSize_{};
    float maskPadding_ = 36.0f;
    float maskMinSize_ = 180.0f;

    bool isOnboardingActive = false;
    bool isWaitingForNextStep = false;
    engine::RoutineHandle currentOnboardingCor;
    engine::RoutineHandle sequenceCor_;  // only EndTutorialSteps stops a sequence

    Mode mode_ = Mode::None;
    Phase phase_ = Phase::Idle;
    int32_t stepIndex_ = -1;
    OnboardingFocusPoint current_;
    // A report that came while the step was being placed (or in a sequence's gap): the step it
    // belongs to ends as soon as it is placed.
    bool reportPending_ = false;
    // Set by EndTutorialSteps: the running sequence stops after its current wait.
    bool endSequence_ = false;
    std::string mergeText_ = "Drag to MERGE!";
};

}  // namespace game
