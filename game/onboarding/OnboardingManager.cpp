/*
 * Runs the tutorial guide as coroutines that place, show and close one focus at a time on a shared
 * canvas. The starting calls pack their arguments into an OnboardingFocusPoint and launch the
 * single or the sequence routine. Both routines pass each step through ShowStep, wait on
 * isWaitingForNextStep, call CloseStep, and finish in EndGuidance, which resets the shared state.
 * DidPerformStep clears the wait flag from outside, while LateUpdate keeps the pointer and mask on
 * the focus during the wait. isOnboardingActive is raised before a routine starts and lowered in
 * EndGuidance, so it decides whether a new request is taken or dropped.
 */
#include "game/onboarding/OnboardingManager.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/routines/Scheduler.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "game/onboarding/OnboardingHandMotion.h"
#include "game/onboarding/TapMaskHole.h"
#include "game/characters/PlayerNavMeshPathController.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kControlSettleSeconds = 0.3f;  // a control may still be sliding into place
// A single focus stays active this long after its report, so a plain request made in that time is
// dropped.
constexpr float kSingleCloseSeconds = 0.3f;
// Also runs after the last step, so a sequence ends about a second after its final report.
constexpr float kSequenceGapSeconds = 1.0f;
}  // namespace

// The canvas is hidden here only if it is already wired; the null check covers a manager
// initialised before its setters run.
void OnboardingManager::Init() {
    persistOnSceneLoad = false;
    MonoSingleton::Init();
    OnboardingSteps::Register(this);
    Cam();
    if (mainCanvasRect) mainCanvasRect->gameObject()->SetActive(false);
}

void OnboardingManager::OnDestroy() { OnboardingSteps::Unregister(this); }

// Looks the main camera up on first use and keeps it. While the reference is empty, each call
// tries again, so callers must handle null.
engine::Camera* OnboardingManager::Cam() {
    if (!mainCam) mainCam.reset(engine::Camera::main());
    return mainCam.get();
}

// ---- starting --------------------------------------------------------------------------------

void OnboardingManager::ToggleOnboarding(Vector3 worldPos, std::string_view message) {
    if (isOnboardingActive) return;
    OnboardingFocusPoint f;
    f.isOnUIElement = false;
    f.focusPoint = worldPos;
    f.message = message;
    StartSingle(std::move(f), true);
}

void OnboardingManager::ToggleOnboarding(Vector2 uiItemPos, std::string_view message) {
    if (isOnboardingActive) return;
    OnboardingFocusPoint f;
    f.isOnUIElement = true;
    f.focusPoint = Vector3(uiItemPos.x, uiItemPos.y, 0.0f);
    f.message = message;
    StartSingle(std::move(f), true);
}

void OnboardingManager::ToggleOnboarding(engine::Transform* uiItemTr, std::string_view message, bool overrideCurrentStep) {
    // Tested before the active check, so a missing control is logged even when the request would
    // have been dropped.
    if (!uiItemTr) {
        engine::Debug::Log(std::string("==== Onboarding UI ITEM WAS NULL: ") + std::string(message));
        return;
    }
    if (isOnboardingActive && !overrideCurrentStep) return;
    // An override replaces a single focus; a sequence (or a focus started without a handle) keeps
    // running and the request is dropped, so two routines never share the panel.
    if (isOnboardingActive && !engine::Scheduler::IsRunning(currentOnboardingCor)) return;
    StopCoroutine(currentOnboardingCor);  // a finished routine's handle stops nothing
    currentOnboardingCor = {};
    OnboardingFocusPoint f;
    f.isOnUIElement = true;
    f.focusTr.reset(uiItemTr);
    f.message = message;
    // The stopped routine never reached EndGuidance, so the guide is still marked active and the
    // panel may still be open. The new routine resets the phase, the wait flag and the pending
    // report itself.
    StartSingle(std::move(f), true);
}

void OnboardingManager::SetReturnToLandscaping(engine::Transform* uiItemTr, std::string_view message) {
    if (isOnboardingActive) return;
    OnboardingFocusPoint f;
    f.isOnUIElement = true;
    f.focusTr.reset(uiItemTr);
    f.message = message;
    StartSingle(std::move(f), false);
}

// Without keepHandle, currentOnboardingCor still refers to an earlier, finished routine or to
// none. That is what makes the IsRunning test in the control form drop an override.
void OnboardingManager::StartSingle(OnboardingFocusPoint focus, bool keepHandle) {
    // Raised here rather than in the routine, so a second request in the same frame is already
    // refused.
    isOnboardingActive = true;
    engine::RoutineHandle h = StartCoroutine(SingleFocusRoutine(std::move(focus)));
    if (keepHandle) currentOnboardingCor = h;
}

void OnboardingManager::SetTutorialSteps(std::vector<OnboardingFocusPoint> steps) {
    if (isOnboardingActive) return;
    isOnboardingActive = true;
    sequenceCor_ = StartCoroutine(SequenceRoutine(std::move(steps)));
}

// ---- the routines ----------------------------------------------------------------------------

void OnboardingManager::ShowCanvas() {
    if (mainCanvasRect) mainCanvasRect->gameObject()->SetActive(true);
}

// A screen focus gets its offset in pixels after aiming; a world focus gets it in world units
// before projection, so its size on the screen depends on the camera. Both end with z at 0.
// Without a camera a world focus leaves the pointer where it was.
void OnboardingManager::PlacePointer(const OnboardingFocusPoint& focus) {
    engine::Transform* hand = tapToHandTutorialTr.get();
    if (!hand) return;
    // The hand's world position is in screen pixels; a screen offset is in canvas units.
    const float scale = mainCanvasRect && mainCanvasRect->lossyScale().x > 0 ? mainCanvasRect->lossyScale().x : 1.0f;
    // With a canvas scale of 2, an offset of 10 canvas units becomes 20 pixels.
    const Vector3 screenOffset(tapToPosOffset.x * scale, tapToPosOffset.y * scale, 0.0f);
    if (focus.isOnUIElement) {
        const Vector3 at = focus.focusTr ? AimOf(focus.focusTr.get()) : focus.focusPoint;
        hand->setPosition(Vector3(at.x + screenOffset.x, at.y + screenOffset.y, 0.0f));
    } else if (engine::Camera* cam = Cam()) {
        const Vector3 s = cam->WorldToScreenPoint(focus.focusPoint + tapToPosOffset);
        hand->setPosition(Vector3(s.x, s.y, 0.0f));
    }
    // Must follow the move: Place reads the pointer's new height to decide whether the hand turns
    // over.
    if (auto* motion = hand->gameObject()->GetComponent<OnboardingHandMotion>()) motion->Place();
}

Vector3 OnboardingManager::AimOf(const engine::Transform* control) {
    if (!control) return Vector3();
    if (const auto* rt = dynamic_cast<const engine::ui::RectTransform*>(control)) {
        const engine::Rect r = rt->screenRect();
        return Vector3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f);
    }
    return control->position();
}

void OnboardingManager::setTapMaskRectTr(engine::ui::RectTransform* r) {
    tapMaskRectTr.reset(r);
    // Taken before any step resizes the mask. Wiring the same mask again after a control step
    // would record that step's size as the built one.
    if (r) maskBuiltSize_ = r->sizeDelta();
}

void OnboardingManager::ShowStep(const OnboardingFocusPoint& focus) {
    // Headless runs draw nothing, so the canvas is laid out for the current window here.
    if (mainCanvasRect)
        if (auto* canvas = mainCanvasRect->gameObject()->GetComponent<engine::ui::Canvas>()) canvas->UpdateLayout();
    // Placed before it is switched on, so the hand does not appear at the previous step's
    // position. The layout update has to come first, because aiming reads the canvas scale and the
    // control's rectangle.
    PlacePointer(focus);
    if (tapToHandTutorialTr) tapToHandTutorialTr->gameObject()->SetActive(true);
    FocusTapMask(focus);
    if (TapMaskHole* hole = hole_.get()) hole->Refresh();
    // A report that came while the step was being placed ends it now.
    isWaitingForNextStep = !reportPending_;
    // Used up here, so one early report ends one step and not the one after it as well.
    reportPending_ = false;
    phase_ = Phase::Waiting;
}

void OnboardingManager::CloseStep() {
    // Stops LateUpdate from tracking the focus; in a sequence it also makes DidPerformStep save a
    // report for the next step.
    phase_ = Phase::Closing;
    if (tapToHandTutorialTr) tapToHandTutorialTr->gameObject()->SetActive(false);
    SetOnboardingStep(0);
}

// The common end of both routines and of EndTutorialSteps. It hides the panel, backdrop and
// pointer but leaves the canvas object itself active. Clearing current_ also drops its references
// to the control and the target object.
void OnboardingManager::EndGuidance() {
    ToggleOnboardingPanel(false);
    if (tapToHandTutorialTr) tapToHandTutorialTr->gameObject()->SetActive(false);
    isOnboardingActive = false;
    isWaitingForNextStep = false;
    reportPending_ = false;
    mode_ = Mode::None;
    phase_ = Phase::Idle;
    stepIndex_ = -1;
    current_ = OnboardingFocusPoint{};
    sequenceCor_ = {};
}

// The focus is taken by value because the routine resumes over later frames, when the caller's
// object is gone.
engine::Routine OnboardingManager::SingleFocusRoutine(OnboardingFocusPoint focus) {
    mode_ = Mode::Single;
    phase_ = Phase::Placing;
    stepIndex_ = 0;
    current_ = focus;
    reportPending_ = false;
    isWaitingForNextStep = false;
    ShowCanvas();
    co_await engine::NextFrame();
    ToggleOnboardingPanel(true);
    // A single focus shows the panel fully, as a sequence step does.
    SetOnboardingStep(1);
    if (focus.isOnUIElement && focus.focusTr) co_await engine::WaitForSeconds(kControlSettleSeconds);
    ShowStep(focus);
    co_await engine::WaitWhile([this] { return isWaitingForNextStep; });
    CloseStep();
    co_await engine::WaitForSeconds(kSingleCloseSeconds);
    EndGuidance();
}

engine::Routine OnboardingManager::SequenceRoutine(std::vector<OnboardingFocusPoint> steps) {
    mode_ = Mode::Sequence;
    phase_ = Phase::Placing;
    // Cleared once for the whole sequence, not per step; clearing it inside the loop would lose a
    // report made in the gap.
    reportPending_ = false;
    isWaitingForNextStep = false;
    ShowCanvas();
    co_await engine::NextFrame();
    ToggleOnboardingPanel(true);
    engine::Debug::Log("[TUTORIAL] Handling Tutorial Steps: " + std::to_string(steps.size()));
    for (size_t i = 0; i < steps.size(); ++i) {
        const OnboardingFocusPoint& step = steps[i];
        // Checked when the step's turn comes, so an object switched on during an earlier step
        // counts. A skipped step costs no wait, and a pending report stays for the next step
        // shown. If every step is skipped, or the list is empty, guidance ends straight away.
        if (step.isOnUIElement && step.targetToActivate && step.targetToActivate->activeSelf()) continue;
        // The index in the list as given, so it jumps from 0 to 2 when step 1 is skipped.
        stepIndex_ = static_cast<int32_t>(i);
        current_ = step;
        phase_ = Phase::Placing;
        SetOnboardingStep(1);
        // A step without a control logs an empty name.
        engine::Debug::Log("[TUTORIAL] Tutorial Step: " + NameOf(step) + " ; " + step.message);
        if (step.isOnUIElement && step.focusTr) co_await engine::WaitForSeconds(kControlSettleSeconds);
        ShowStep(steps[i]);
        co_await engine::WaitWhile([this] { return isWaitingForNextStep; });
        CloseStep();
        co_await engine::WaitForSeconds(kSequenceGapSeconds);
    }
    EndGuidance();
}

// Stopping the routine means its closing lines never run, so they are done here. The stop comes
// first because EndGuidance clears the handle. A single focus is left running.
void OnboardingManager::EndTutorialSteps() {
    if (mode_ != Mode::Sequence) return;
    StopCoroutine(sequenceCor_);
    SetOnboardingStep(0);
    EndGuidance();
}

void OnboardingManager::DidPerformStep() {
    isWaitingForNextStep = false;
    // A flag and not a count: two reports in one gap end just one step. While a step waits,
    // clearing the wait flag is enough, and a report while a single focus closes is ignored.
    if (phase_ == Phase::Placing || (phase_ == Phase::Closing && mode_ == Mode::Sequence)) reportPending_ = true;
}

// ---- the canvas ------------------------------------------------------------------------------

void OnboardingManager::ToggleOnboardingPanel(bool v) {
    if (onboardingPanel) onboardingPanel->SetActive(v);
    if (onboardingPurchaseBG) onboardingPurchaseBG->SetActive(v);
}

void OnboardingManager::FocusTapMask(const OnboardingFocusPoint& focus) {
    if (engine::ui::RectTransform* mask = tapMaskRectTr.get()) {
        mask->gameObject()->SetActive(true);
        if (focus.isOnUIElement)
            engine::Debug::Log("Focus Point: " + ToText(focus.focusPoint) + " ; Rect Pos: " + ToText(mask->position()));
        PlaceMask(focus);
        // Around a control the mask fits the control; elsewhere it keeps its built size.
        Vector2 size = maskBuiltSize_;
        if (const auto* control = dynamic_cast<const engine::ui::RectTransform*>(focus.focusTr.get()); control && focus.isOnUIElement) {
            const float scale = mask->lossyScale().x > 0.0f ? mask->lossyScale().x : 1.0f;
            const engine::Rect r = control->screenRect();
            // With a scale of 2, padding 36 and minimum 180, a control of 300 by 100 pixels gives
            // 150 + 72 = 222 wide, and 50 + 72 = 122 high, raised to 180.
            size = Vector2(std::max(maskMinSize_, r.width / scale + 2.0f * maskPadding_),
                           std::max(maskMinSize_, r.height / scale + 2.0f * maskPadding_));
        }
        if (!(mask->sizeDelta() == size)) mask->setSizeDelta(size);
    }
    // A screen step blocks every press outside the mask; a world step leaves the player free to
    // walk there (the backdrop stays hidden).
    if (onboardingPurchaseBG && onboardingPanel && onboardingPanel->activeSelf()) onboardingPurchaseBG->SetActive(focus.isOnUIElement);
    // The text goes to the other half of the screen from the focus, so it never covers it.
    if (engine::ui::RectTransform* box = guidanceBox_.get()) {
        Vector2 at;
        const bool known = focusScreenPositionOf(focus, at);
        // On a screen 1920 high, a focus at 1500 is above 960, so the text goes to 0.3 of the
        // height. A focus with no known position, such as a spot behind the camera, puts it at
        // 0.72. This is chosen once per step and does not follow a moving focus.
        const float y = known && at.y > engine::Screen::height() * 0.5f ? 0.3f : 0.72f;
        if (!(box->anchorMin() == Vector2{0.5f, y})) {
            box->setAnchors({0.5f, y}, {0.5f, y});
            box->setPivot({0.5f, y});
            box->setAnchoredPosition({0.0f, 0.0f});
        }
    }
    if (onboardingGuidanceTMP) onboardingGuidanceTMP->setText(focus.message);
}

void OnboardingManager::PlaceMask(const OnboardingFocusPoint& focus) {
    engine::ui::RectTransform* mask = tapMaskRectTr.get();
    if (!mask) return;
    if (focus.isOnUIElement) {
        // The mask's pivot goes onto the focus whatever its anchors are.
        const Vector3 world = focus.focusTr ? AimOf(focus.focusTr.get()) : focus.focusPoint;
        engine::Transform* parent = mask->parent();
        const Vector3 v = parent ? parent->InverseTransformPoint(world) : world;
        const Vector3 local = mask->localPosition();
        const Vector2 anchored = mask->anchoredPosition();
        // Local minus anchored position is the fixed offset of the anchors, so it is subtracted
        // from the target. With local 100, anchored 20 and target 150, the result is 70.
        mask->setAnchoredPosition(Vector2(v.x - local.x + anchored.x, v.y - local.y + anchored.y));
    } else if (engine::Camera* cam = Cam()) {
        // Measured from the canvas centre, in canvas units.
        const Vector3 v = cam->WorldToViewportPoint(focus.focusPoint);
        const Vector2 size = mainCanvasRect ? mainCanvasRect->size() : Vector2(0.0f, 0.0f);
        // A viewport x of 0.75 on a canvas 1000 wide gives 750 - 500 = 250 right of the centre.
        mask->setAnchoredPosition(Vector2(v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f));
    }
}

// Only positions are refreshed; the mask's size, the backdrop and the text stay as ShowStep left
// them.
void OnboardingManager::LateUpdate() {
    if (phase_ != Phase::Waiting) return;
    PlacePointer(current_);
    PlaceMask(current_);
}

// Changes only what is shown: a waiting step goes on waiting for its report, and the next ShowStep
// switches the mask back on.
void OnboardingManager::SwitchOnboardingToMerge() {
    if (onboardingPurchaseBG) onboardingPurchaseBG->SetActive(false);
    if (tapMaskRectTr) tapMaskRectTr->gameObject()->SetActive(false);
    if (onboardingGuidanceTMP) onboardingGuidanceTMP->setText(mergeText_);
}

void OnboardingManager::SetOnboardingStep(int32_t step) {
    // The animator is looked up on the panel's own object at first use, then kept; without one the
    // call does nothing.
    if (!onboardingPanelAnimator && onboardingPanel) onboardingPanelAnimator.reset(onboardingPanel->GetComponent<engine::Animator>());
    if (engine::Animator* a = onboardingPanelAnimator.get()) a->SetInteger(kStepParameter, step);
}

// ---- the path line ---------------------------------------------------------------------------

void OnboardingManager::setPlayerNavMeshPathController(PlayerNavMeshPathController* p) { playerNavMeshPathController.reset(p); }

void OnboardingManager::SetPathTarget(Vector3 worldPos) {
    if (PlayerNavMeshPathController* line = playerNavMeshPathController.get()) line->SetPathTarget(worldPos);
}

// ---- reading ---------------------------------------------------------------------------------

std::string OnboardingManager::NameOf(const OnboardingFocusPoint& f) {
    const engine::Transform* tr = f.focusTr.get();
    return tr ? tr->gameObject()->name() : std::string();
}

std::string OnboardingManager::ToText(Vector3 v) {
    char buf[96];
    // snprintf cuts the text to the buffer, so huge coordinates are shortened and never overrun
    // it.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z));
    return buf;
}

std::string OnboardingManager::focusName() const { return mode_ == Mode::None ? std::string() : NameOf(current_); }

bool OnboardingManager::focusScreenPosition(Vector2& out) const {
    if (mode_ == Mode::None) return false;
    return focusScreenPositionOf(current_, out);
}

bool OnboardingManager::focusScreenPositionOf(const OnboardingFocusPoint& f, Vector2& out) const {
    if (f.isOnUIElement) {
        if (engine::Transform* tr = f.focusTr.get()) {
            // The visible centre is preferred; when there is none, the centre of the whole
            // rectangle is used, so a control focus always yields a position.
            if (engine::ui::EventSystem::VisibleCentre(tr->gameObject(), out)) return true;
            const Vector3 p = AimOf(tr);
            out = Vector2(p.x, p.y);
            return true;
        }
        out = Vector2(f.focusPoint.x, f.focusPoint.y);
        return true;
    }
    // Cam() cannot be used in a const method because it stores what it finds, so the fallback is
    // looked up without being kept.
    const engine::Camera* cam = mainCam.get() ? mainCam.get() : engine::Camera::main();
    if (!cam) return false;
    const Vector3 s = cam->WorldToScreenPoint(f.focusPoint);
    // A point at or behind the camera plane still projects to some x and y, but they are
    // meaningless; out is left untouched.
    if (s.z <= 0.0f) return false;
    out = Vector2(s.x, s.y);
    return true;
}

}  // namespace game
