/*
 * Turns pointer and joystick input into walking, turning and animation. Update decides whether the
 * character walks and stores the stick vector in moveDir_; FixedUpdate applies that vector to the
 * body and the rotation. The body's kinematic flag links the two: starting to walk clears it,
 * StopMoving sets it, and FixedUpdate leaves the velocity of a kinematic body alone.
 */
#include "game/characters/PlayerCharacterController.h"

#include "engine/ui/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/characters/PlayerGuidanceController.h"
#include "game/core/GameManager.h"
#include "game/ui/MenuManager.h"

namespace game {

void PlayerCharacterController::Init() {
    // Set before the base Init so that the base sees the choice.
    persistOnSceneLoad = false;
    MonoSingleton::Init();
}

void PlayerCharacterController::setGuidanceTime(float seconds) {
    guidanceTime = engine::Mathf::Clamp(seconds, 1.0f, 5.0f);
}

void PlayerCharacterController::setPlayerGuidanceController(PlayerGuidanceController* bubble) {
    playerGuidanceController_.reset(bubble);
}

bool PlayerCharacterController::IsStarted() {
    // No GameManager counts as not started, so the character stands still.
    GameManager* gm = GameManager::instance();
    return gm && gm->gameState() == GameState::Started;
}

void PlayerCharacterController::Start() {
    _characterRigidbody.reset(GetComponent<engine::Rigidbody>());
    MenuManager* menu = MenuManager::instance();
    floatingJoystick_.reset(menu ? menu->floatingJoystick() : nullptr);
    _characterAnimationController.reset(GetComponentInChildren<CharacterAnimationController>());
    // The pet leader (if any) registers itself through setPlayerPetWhispererController.
}

bool PlayerCharacterController::PointerHeld() const {
    if (engine::Input::GetPointer()) return true;
    const engine::FloatingJoystick* stick = floatingJoystick_.get();
    // A simulated stick counts as held even when centred, while a stick moved by keys counts only
    // as long as it is deflected.
    if (!stick) return false;
    // Keys or the harness steer the stick without any press.
    return stick->isSimulated() || (!stick->isHeld() && stick->Direction().sqrMagnitude() > 0.0f);
}

void PlayerCharacterController::Update() {
    if (!IsStarted()) return;

    // 1. Pointer.
    const bool held = PointerHeld();
    // Edges are taken between frames that ran in the Started state: a pointer already down when
    // the game starts counts as pressed in the first such frame.
    const bool pressedNow = held && !pointerWasHeld_;
    const bool releasedNow = !held && pointerWasHeld_;
    pointerWasHeld_ = held;
    bool stoppedByRelease = false;
    if (inputState_ && releasedNow) {
        inputState_ = false;
        StopMoving();
        stoppedByRelease = true;
    } else if (!inputState_ && pressedNow) {
        inputState_ = true;
    }

    // 2. Joystick.
    const engine::FloatingJoystick* stick = floatingJoystick_.get();
    // A missing stick reads as zero deflection, which is below the dead zone. A deflection of
    // (0.03, 0.03) has magnitude 0.042 and does not start a walk either.
    const engine::Vector2 direction = stick ? stick->Direction() : engine::Vector2{};
    const float m = direction.magnitude();

    // 3. Start or stop. A deflection still reported in the frame of the release is stale: it must
    // not set the character walking again.
    engine::Rigidbody* rb = _characterRigidbody.get();
    if (!isMoving_ && m >= minMoveSpeed && !stoppedByRelease) {
        isMoving_ = true;
        // FixedUpdate skips kinematic bodies, so without this the walk would animate in place.
        if (rb) rb->setIsKinematic(false);
    } else if (isMoving_ && m < minMoveSpeed) {
        isMoving_ = false;
        if (rb) {
            rb->setAngularVelocity(engine::Vector3::zero());
            rb->setVelocity(engine::Vector3::zero());
        }
    }

    // 4. Animation.
    if (CharacterAnimationController* anim = _characterAnimationController.get()) {
        anim->SetAnimationState(AnimationParameter::Moving, isMoving_);
        anim->SetAnimationState(AnimationParameter::Speed, m);
    }

    // 5. Direction.
    if (isMoving_ && inputState_) moveDir_ = engine::Vector3(direction.x, 0.0f, direction.y);
}

void PlayerCharacterController::FixedUpdate() {
    if (!IsStarted()) return;
    const float dt = engine::Time::deltaTime();
    if (engine::Rigidbody* rb = _characterRigidbody.get(); rb && !rb->isKinematic()) {
        const engine::Vector3 v = rb->velocity();
        // With a 0.02 s step, moveSpeed 250 and direction (0.6, 0, 0.8) the velocity is 3 along x
        // and 4 along z, a speed of 5. Keeping v.y lets gravity go on acting.
        rb->setVelocity({dt * moveSpeed * moveDir_.x, v.y, dt * moveSpeed * moveDir_.z});
        rb->setAngularVelocity(engine::Vector3::zero());
    }
    // Turning, moving or not: the character keeps turning toward its last direction of travel.
    // Facing its own position (no direction yet) leaves the orientation as it is.
    if (moveDir_.sqrMagnitude() <= 1e-12f) return;
    engine::Transform* t = transform();
    const engine::Quaternion q0 = t->rotation();
    const engine::Quaternion q1 = engine::Quaternion::LookRotation(moveDir_, engine::Vector3::up());
    // The blend covers a share of the remaining angle, so the turn slows as it nears its goal:
    // rotateSpeed 10 at 0.02 s gives 0.2 per step. The clamp stops a long step from overshooting.
    t->setRotation(engine::Quaternion::Lerp(q0, q1, engine::Mathf::Clamp01(rotateSpeed * dt)));
}

void PlayerCharacterController::SetNextAction(std::string_view actionDescription) {
    if (PlayerGuidanceController* bubble = playerGuidanceController_.get())
        bubble->SetGuidance(actionDescription, guidanceTime);
}

void PlayerCharacterController::SetAnimationState(AnimationParameter animationParameter, AnimValue value) {
    if (CharacterAnimationController* anim = _characterAnimationController.get())
        anim->SetAnimationState(animationParameter, value);
}

// moveDir_ is kept, so FixedUpdate can finish the turn after the stop. The velocities are cleared
// before the body becomes kinematic, so no old motion is left for the next walk.
void PlayerCharacterController::StopMoving() {
    isMoving_ = false;
    SetAnimationState(AnimationParameter::Moving, false);
    if (engine::Rigidbody* rb = _characterRigidbody.get()) {
        rb->setAngularVelocity(engine::Vector3::zero());
        rb->setVelocity(engine::Vector3::zero());
        rb->setIsKinematic(true);
    }
}

}  // namespace game
