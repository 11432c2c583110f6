// PlayerCharacterController: the player character. Each frame it reads the primary pointer and the
// floating joystick, starts and stops walking at the 0.05 dead zone and feeds the animator's
// Moving and Speed; each physics step it drives the rigid body's horizontal velocity
// (moveSpeed x step length x joystick vector, gravity keeps the vertical) and turns the character
// toward its last direction of travel. Hints over the head go through PlayerGuidanceController.
// Nothing moves unless GameManager's state is Started.
//
// Pointer: the primary pointer (first touch or left mouse button) counts as held; so does a stick
// driven without a press (the desktop keys, or the harness's simulated stick), so that keyboard
// and scripted walking follow the same rules as a finger on the stick.
// Wiring (before the object wakes up): the object carries a Rigidbody (rotation frozen) and
// optionally a CharacterAnimationController on itself or a child; the joystick is taken from
// MenuManager at the start step, so MenuManager must know it by then. Does not persist across loads.
#pragma once
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/characters/CharacterAnimationController.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Rigidbody;
class FloatingJoystick;
}  // namespace engine

namespace game {

class PlayerGuidanceController;
class PetWhispererController;

class PlayerCharacterController : public MonoSingleton<PlayerCharacterController> {
public:
    static constexpr const char* kClassName = "PlayerCharacterController";
    // Joystick deflections below this do not walk.
    static constexpr float minMoveSpeed = 0.05f;

    void Init() override;

    // ---- designer fields ---------------------------------------------------------------------
    float moveSpeed = 1.0f;    // horizontal speed = moveSpeed x step length x joystick vector
    float rotateSpeed = 1.0f;  // turn-rate factor (blend factor per second)
    float guidanceTime = 3.0f;  // seconds a hint stays up (1..5)
    void setGuidanceTime(float seconds);  // clamped to 1..5
    void setPlayerGuidanceController(PlayerGuidanceController* bubble);

    // ---- operations --------------------------------------------------------------------------
    // Shows a hint over the character for guidanceTime seconds.
    void SetNextAction(std::string_view actionDescription);
    // The pet-leader component on this object (CharacterFactory attaches it); null without one.
    PetWhispererController* GetPlayerPetWhisperer() const {
        return petWhispererRef_ ? playerPetWhispererController_ : nullptr;
    }
    PetWhispererController* playerPetWhispererController() const { return GetPlayerPetWhisperer(); }
    // A template so that this header needs only the declaration; call it where the class is known.
    template <class P = PetWhispererController>
    void setPlayerPetWhispererController(P* leader) {
        playerPetWhispererController_ = leader;
        petWhispererRef_.reset(leader);
    }
    // Forwards to the animation driver when there is one.
    void SetAnimationState(AnimationParameter animationParameter, AnimValue value);
    // Stops at once: not moving, Moving false, zero velocities, kinematic body.
    void StopMoving();

    // ---- reading -----------------------------------------------------------------------------
    bool isMoving() const { return isMoving_; }
    bool inputState() const { return inputState_; }
    engine::Vector3 moveDir() const { return moveDir_; }
    engine::Rigidbody* characterRigidbody() const { return _characterRigidbody.get(); }
    engine::FloatingJoystick* floatingJoystick() const { return floatingJoystick_.get(); }
    PlayerGuidanceController* playerGuidanceController() const { return playerGuidanceController_.get(); }
    CharacterAnimationController* characterAnimationController() const { return _characterAnimationController.get(); }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool PointerHeld() const;
    static bool IsStarted();

    engine::Ref<PlayerGuidanceController> playerGuidanceController_;
    bool isMoving_ = false;
    bool inputState_ = false;
    bool pointerWasHeld_ = false;
    engine::Vector3 moveDir_;
    engine::Ref<engine::Rigidbody> _characterRigidbody;
    engine::Ref<engine::FloatingJoystick> floatingJoystick_;
    engine::Ref<CharacterAnimationController> _characterAnimationController;
    // Set by whoever adds the pet leader to this object; may stay null. The weak reference guards
    // the pointer against the component being destroyed.
    PetWhispererController* playerPetWhispererController_ = nullptr;
    engine::Ref<engine::Component> petWhispererRef_;
};

}  // namespace game
