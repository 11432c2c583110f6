/*
 * Moves the camera rig in two ways that take turns: a per-step follow, which eases the rig toward
 * the target plus an offset, and a countdown coroutine, which writes the rig's pose directly. Both
 * follow entry points wait while the game state is NotStarted, which keeps them from fighting the
 * countdown over the rig. A focus change does not move the rig itself; it swaps the shared target
 * and smoothing time for a while and lets the follow do the work. Fitting the lens to the screen
 * runs apart from all this, every late update.
 */
#include "game/characters/CameraController.h"
#include "engine/platform/Application.h"

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/ui/MenuManager.h"

namespace game {

namespace {
constexpr float kFocusSmoothFactor = 0.3f;
constexpr float kFocusReturnTime = 1.5f;
constexpr float kLabelHideDelay = 0.5f;
constexpr float kCountdownTail = 3.0f;

// Without a game manager this answers NotStarted, so both follow entry points stay idle instead of
// touching a null pointer.
GameState CurrentState() {
    GameManager* gm = GameManager::instance();
    return gm ? gm->gameState() : GameState::NotStarted;
}
}  // namespace

void CameraController::Init() {
    persistOnSceneLoad = false;
    MonoSingleton::Init();
}

void CameraController::setCountDownText(engine::ui::Text* text) { countDownText_.reset(text); }

// The lower limit keeps the smoothing time above zero. The field is public, so a direct write
// skips this clamp.
void CameraController::setSmoothFactor(float seconds) { smoothFactor = engine::Mathf::Clamp(seconds, 0.01f, 1.0f); }

void CameraController::setWaitTime(int32_t seconds) { waitTime = engine::Mathf::Clamp(seconds, 1, 3); }

// The velocity is both read and written, carrying the motion from one step to the next. Each
// smoothed value therefore needs its own variable: followVel_ for the rig and offsetVel_ for the
// offset.
engine::Vector3 CameraController::SmoothStep(engine::Vector3 current, engine::Vector3 goal, engine::Vector3& velocity,
                                             float smoothTime, float dt) {
    return engine::Vector3::SmoothDamp(current, goal, velocity, smoothTime, dt);
}

// The offset in use starts at the designer's value here, replacing one passed to SetCurrentOffset
// earlier.
void CameraController::Start() {
    curOffset_ = cameraOffset;
    FindCamera();
}

engine::Camera* CameraController::FindCamera() {
    // The search repeats while the reference is empty, so a camera that appears later is still
    // found.
    if (!mainCam_) mainCam_.reset(GetComponentInChildren<engine::Camera>());
    return mainCam_.get();
}

void CameraController::FixedUpdate() {
    // This flag test is the exact opposite of the one in LateUpdate; if both let the follow
    // through, the rig would be smoothed twice in a frame.
    if (onlyOnLate || didFinish || !target_) return;
    const GameState state = CurrentState();
    if (state == GameState::NotStarted || state == GameState::GameOver) return;
    FollowTarget();
}

// For 1080 by 2400 the aspect is 0.45, which is 0.8 of 9:16 (0.5625), so the result is (1 - 0.8) *
// 0.5 = 0.1. Sizes of zero or less give 0 and avoid the division.
float CameraController::TallScreenLensDrop(int width, int height) {
    if (width <= 0 || height <= 0) return 0.0f;
    // The share of the height that a 9:16 view of the same width fills.
    const float share = (static_cast<float>(width) / static_cast<float>(height)) / (9.0f / 16.0f);
    // Slid down by half the rest, that view sits on the screen's bottom edge; what lies under the
    // gesture bar there is the ground nearest the camera, under the bottom buttons anyway.
    return share < 1.0f ? (1.0f - share) * 0.5f : 0.0f;
}

void CameraController::FitLensToScreen() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (w == fittedWidth_ && h == fittedHeight_) return;
    engine::Camera* cam = FindCamera();
    if (!cam) return;
    // The size is recorded only once a camera is at hand; recording it earlier would make the next
    // call return at once and leave the lens unfitted.
    fittedWidth_ = w;
    fittedHeight_ = h;
    cam->lensShift = {0.0f, -TallScreenLensDrop(w, h)};
}

void CameraController::LateUpdate() {
    // Runs before the follow checks, so the lens fits even with no target or before the game
    // starts.
    FitLensToScreen();
    if (!(onlyOnLate || didFinish) || !target_) return;
    if (CurrentState() != GameState::Started) return;
    FollowTarget();
}

void CameraController::FollowTarget() {
    engine::Transform* t = target_.get();
    if (!t) return;
    const engine::Vector3 targetPos = t->position();
    // The goal is clamped rather than the rig, so a rig outside the boundaries eases back in
    // instead of jumping.
    const engine::Vector3 wanted = moveBoundaries.Clamp(targetPos + curOffset_);
    engine::Transform* rig = transform();
    rig->setPosition(SmoothStep(rig->position(), wanted, followVel_, smoothFactor, engine::Time::deltaTime()));
    if (lookAtTarget) rig->LookAt(targetPos, engine::Vector3::up());
}

void CameraController::UpdateOffset() {
    curOffset_ = SmoothStep(curOffset_, cameraOffset, offsetVel_, cameraSmoothFactor, engine::Time::deltaTime());
}

void CameraController::SetCurrentOffset(engine::Vector3 newOffset, bool isInit) {
    curOffset_ = newOffset;
    if (isInit) transform()->setPosition(moveBoundaries.Clamp(newOffset));
}

engine::Transform* CameraController::GetCameraTransform() const {
    engine::Transform* rig = transform();
    return rig->childCount() > 0 ? rig->GetChild(0) : nullptr;
}

void CameraController::SetCameraFOV(float fOV) {
    // Looked up here too, so a call that arrives before the rig's start step still lands.
    if (engine::Camera* cam = FindCamera()) cam->fieldOfView = fOV;
}

void CameraController::ChangeCameraFocus(engine::Transform* focus, float focusTime) {
    // A second change during the first would save the borrowed target and smoothing as the ones to
    // restore.
    if (hasFocusChanged_) return;
    hasFocusChanged_ = true;
    StartCoroutine(ChangeFocusRoutine(engine::Ref<engine::Transform>(focus), focusTime));
}

// The target comes back first, while the quick smoothing and the busy flag last 1.5 s longer to
// cover the glide back. With a focusTime of 2, the target returns after about 2 s and the rest
// after about 3.5 s.
engine::Routine CameraController::ChangeFocusRoutine(engine::Ref<engine::Transform> focus, float focusTime) {
    const engine::Ref<engine::Transform> previousTarget = target_;
    const float previousSmooth = smoothFactor;
    smoothFactor = kFocusSmoothFactor;
    target_ = focus;
    co_await engine::WaitForSeconds(focusTime);
    target_ = previousTarget;
    co_await engine::WaitForSeconds(kFocusReturnTime);
    hasFocusChanged_ = false;
    smoothFactor = previousSmooth;
}

void CameraController::StartCountDown() {
    // The handle is never cleared, so the countdown runs at most once per rig; the flag keeps that
    // true even if the scheduler handed back an empty handle.
    if (countDownCor_ || countDownStarted_) return;
    countDownStarted_ = true;
    if (MenuManager* menu = MenuManager::instance()) menu->TogglePanel(PanelType::GamePlay, true);
    countDownCor_ = StartCoroutine(CountDownRoutine());
}

engine::Routine CameraController::CountDownRoutine() {
    engine::Transform* rig = transform();
    if (hasCountdown) {
        int32_t seconds = waitTime;
        if (engine::ui::Text* label = countDownText_.get()) {
            label->setText(std::to_string(seconds));
            label->gameObject()->SetActive(true);
        }
        float elapsed = 0.0f;
        float t = 0.0f;
        // Progress t runs from 0 to 1 over waitTime seconds, a third per second for 3. The guard
        // prevents a division by zero, since the public field can be set without the clamping
        // setter.
        const float speed = 1.0f / static_cast<float>(waitTime > 0 ? waitTime : 1);
        do {
            const float dt = engine::Time::deltaTime();
            t += dt * speed;
            const float k = engine::Mathf::Clamp01(t);
            rig->setPosition(engine::Vector3::Lerp(startInitPos, startEndPos, k));
            rig->setEulerAngles(engine::Vector3::Lerp(startInitRot, startEndRot, k));
            elapsed += dt;
            if (elapsed >= 1.0f) {
                --seconds;
                elapsed = 0.0f;
                if (engine::ui::Text* label = countDownText_.get()) label->setText(std::to_string(seconds));
            }
            co_await engine::NextFrame();
        } while (t < 1.0f);
        if (engine::ui::Text* label = countDownText_.get()) label->setText("GO!");
    }
    // With hasCountdown off this is the only placement of the rig. It comes before StartGame so
    // that the follow takes over from the end pose.
    rig->setPosition(startEndPos);
    rig->setEulerAngles(startEndRot);
    if (GameManager* gm = GameManager::instance()) gm->StartGame();
    co_await engine::WaitForSeconds(kLabelHideDelay);
    if (engine::ui::Text* label = countDownText_.get()) label->gameObject()->SetActive(false);
    co_await engine::WaitForSeconds(kCountdownTail);
}

}  // namespace game
