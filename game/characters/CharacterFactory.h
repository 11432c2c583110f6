// CharacterFactory: builds the player character, the camera rig and the path guide line of the game
// scene from content data ("settings": "player", "camera", "pathLine"). Called by the game scene
// builder while the scene is being built (from the Defs of CharacterContent; the overloads taking a
// ContentReader read the same keys and log their problems); each builder makes its object tree inactive, wires it,
// and switches it on at the end, so every creation step sees its fields set.
//
//   PlayerCharacterController* player = CharacterFactory::BuildPlayer(worldRoot, settings);
//   CameraController* rig = CharacterFactory::BuildCameraRig(nullptr, settings, player->transform(), countDownLabel);
//   PlayerNavMeshPathController* line = CharacterFactory::BuildPathLine(worldRoot, settings);
//
// The player reads the joystick from MenuManager at its start step: hand the joystick to MenuManager
// (setFloatingJoystick) anywhere in the same build. The ground needs solid colliders: a walking
// player is a dynamic body under gravity.
#pragma once
#include "game/characters/CharacterContent.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class ContentReader;
class CameraController;
class PlayerCharacterController;
class PlayerNavMeshPathController;

struct CharacterFactory {
    // "Player" on LAYER_PLAYER at player.spawn: a capsule Rigidbody (rotation frozen, kinematic
    // until it first walks), the animal body under "Model" with an Animator and its
    // CharacterAnimationController (Moving Bool, Speed Float), the "Magnet" trigger sphere on
    // LAYER_MAGNET (player.magnetRadius), the "GuidanceBubble" hint over the head, the
    // PlayerCharacterController (player.moveSpeed, rotateSpeed, guidanceTime) and the pets' leader,
    // its PetWhispererController.
    static PlayerCharacterController* BuildPlayer(engine::Transform* parent, const PlayerDef& def);
    static PlayerCharacterController* BuildPlayer(engine::Transform* parent, const ContentReader& settings);

    // "CameraRig" with a CameraController ("camera.*") following `target` and a child "Main Camera"
    // (tagged MainCamera, camera.fieldOfView). The rig starts at its follow pose. `countDownText`
    // (may be null) is the countdown's label.
    static CameraController* BuildCameraRig(engine::Transform* parent, const CameraDef& def, engine::Transform* target,
                                            engine::ui::Text* countDownText = nullptr);
    static CameraController* BuildCameraRig(engine::Transform* parent, const ContentReader& settings,
                                            engine::Transform* target, engine::ui::Text* countDownText = nullptr);

    // "PathLine": a route-planning NavMeshAgent with the PlayerNavMeshPathController ("pathLine.*")
    // and a child "Line" with its LineRenderer (pathLine.width, pathLine.color), hidden until a
    // target is set. The navmesh must be baked before the first SetPathTarget.
    static PlayerNavMeshPathController* BuildPathLine(engine::Transform* parent, const PathLineDef& def);
    static PlayerNavMeshPathController* BuildPathLine(engine::Transform* parent, const ContentReader& settings);
};

}  // namespace game
