// CameraController: the camera rig. Follows a target (the player) at an offset with critically
// damped smoothing inside per-axis world boundaries, optionally faces it, can move its focus to
// another object for a while, sets the field of view of its camera, and runs the opening countdown
// that glides the rig from a start pose to the play pose and then starts the game.
//
// The rig object carries this component; its first child holds the Camera. The follow runs in
// FixedUpdate (also after GameFinished) unless `onlyOnLate` or `didFinish`, in which case it runs in
// LateUpdate while the game is Started. Does not persist across scene loads.
#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "game/characters/WorldBoundaries.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Camera;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class CameraController : public MonoSingleton<CameraController> {
public:
    static constexpr const char* kClassName = "CameraController";

    void Init() override;

    // ---- designer fields (set by the scene builder before the rig wakes up) ------------------
    engine::Vector3 cameraOffset;       // wanted offset of the rig from the target
    float smoothFactor = 0.5f;          // follow smoothing time, seconds (0.01..1)
    bool lookAtTarget = false;          // face the target after each follow move
    bool onlyOnLate = false;            // follow in LateUpdate instead of FixedUpdate
    float offsetByCount = 1.5f;         // kept for the scene; nothing reads it
    float cameraSmoothFactor = 0.5f;    // smoothing time of UpdateOffset, seconds
    WorldBoundaries moveBoundaries;     // bounds of the rig's position
    bool didFinish = false;             // moves the follow to LateUpdate; nothing sets it
    engine::Vector3 startInitPos, startEndPos;  // countdown start and end positions
    engine::Vector3 startInitRot, startEndRot;  // countdown start and end Euler angles, degrees
    int32_t waitTime = 3;               // countdown length, seconds (1..3)
    bool hasCountdown = true;           // whether the countdown counts at all

    void setTarget(engine::Transform* t) { target_.reset(t); }
    void setCountDownText(engine::ui::Text* text);
    void setSmoothFactor(float seconds);  // clamped to 0.01..1
    void setWaitTime(int32_t seconds);    // clamped to 1..3

    // ---- operations --------------------------------------------------------------------------
    void SetTarget(engine::Transform* _target) { target_.reset(_target); }
    // One smoothing step of the offset in use toward cameraOffset, over this frame's time.
    void UpdateOffset();
    // Sets the offset in use; with isInit also places the rig at newOffset (clamped), not at
    // target + offset.
    void SetCurrentOffset(engine::Vector3 newOffset, bool isInit);
    // The rig's first child (the camera's object); null when the rig has no child.
    engine::Transform* GetCameraTransform() const;
    // Vertical field of view of the rig's camera, degrees.
    void SetCameraFOV(float fOV);
    // On a screen taller than 9:16 (whose field of view the session widens to keep the 9:16 width
    // of the world), how far the picture is slid down, as a fraction of the view's height, so that
    // what a 9:16 screen shows sits at the bottom as on 9:16 and the extra height opens above it,
    // under the top HUD and the camera band. 0 for 9:16 and wider screens. The rig applies it to its
    // camera each frame the screen's shape changes.
    static float TallScreenLensDrop(int width, int height);
    // Follows `transform` for focusTime seconds at a quicker smoothing, then glides back. Ignored
    // while a focus change runs.
    void ChangeCameraFocus(engine::Transform* transform, float focusTime);
    // Runs the opening countdown, at most once per rig.
    void StartCountDown();

    // ---- reading -----------------------------------------------------------------------------
    engine::Transform* target() const { return target_.get(); }
    engine::Vector3 curOffset() const { return curOffset_; }
    engine::Vector3 followVel() const { return followVel_; }
    engine::Camera* mainCam() const { return mainCam_.get(); }
    bool hasFocusChanged() const { return hasFocusChanged_; }
    engine::RoutineHandle countDownCor() const { return countDownCor_; }
    engine::ui::Text* countDownText() const { return countDownText_.get(); }

    // The critically damped step used by the follow and UpdateOffset (no speed limit).
    static engine::Vector3 SmoothStep(engine::Vector3 current, engine::Vector3 goal, engine::Vector3& velocity,
                                      float smoothTime, float dt);

protected:
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void FollowTarget();
    engine::Camera* FindCamera();
    engine::Routine ChangeFocusRoutine(engine::Ref<engine::Transform> focus, float focusTime);
    engine::Routine CountDownRoutine();

    engine::Ref<engine::Transform> target_;
    engine::Vector3 followVel_;
    engine::Vector3 offsetVel_;
    engine::Vector3 curOffset_;
    engine::RoutineHandle countDownCor_;
    engine::Ref<engine::ui::Text> countDownText_;
    engine::Ref<engine::Camera> mainCam_;
    bool hasFocusChanged_ = false;
    bool countDownStarted_ = false;
    int fittedWidth_ = 0, fittedHeight_ = 0;
    void FitLensToScreen();
};

}  // namespace game
