/*
 * Writes a snapshot of the player, the main camera and the path line into a JSON object, looking
 * each one up in the scene at the time of the call. One that isn't found is written as null, so
 * its key is present either way. The player's position can also be asked for alone.
 */
#include "game/characters/CharacterDump.h"

#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/characters/PlayerNavMeshPathController.h"
#include "game/world/FallRecoveryController.h"

namespace game {

void DumpCharacters(nlohmann::json& out) {
    if (auto* pc = engine::SceneManager::FindObjectOfType<PlayerCharacterController>()) {
        const engine::Vector3 p = pc->transform()->position();
        const engine::Rigidbody* rb = pc->characterRigidbody();
        // Without a rigidbody the player is reported as kinematic.
        out["player"] = {{"x", p.x},
                         {"y", p.y},
                         {"z", p.z},
                         {"moving", pc->isMoving()},
                         {"inputState", pc->inputState()},
                         {"kinematic", rb ? rb->isKinematic() : true}};
        // How often the player had to be put back into the world after falling out (should stay 0).
        const auto* guard = pc->GetComponent<FallRecoveryController>();
        // Must follow the assignment above, which replaces the whole player object and would drop
        // this key.
        out["player"]["fallRecoveries"] = guard ? guard->recoveries() : 0;
    } else {
        out["player"] = nullptr;
    }
    if (const engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector3 p = cam->transform()->position();
        out["camera"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}, {"fieldOfView", cam->fieldOfView}};
    } else {
        out["camera"] = nullptr;
    }
    if (const auto* line = engine::SceneManager::FindObjectOfType<PlayerNavMeshPathController>()) {
        const engine::Vector3 t = line->target();
        // The same target is written under two pairs of keys, and its height is left out.
        out["pathLine"] = {{"active", line->isGuiding()}, {"targetX", t.x}, {"targetZ", t.z}, {"x", t.x}, {"z", t.z}};
    } else {
        out["pathLine"] = nullptr;
    }
}

// The empty result tells a missing player apart from one standing at the origin.
std::optional<engine::Vector3> PlayerWorldPosition() {
    if (auto* pc = engine::SceneManager::FindObjectOfType<PlayerCharacterController>()) return pc->transform()->position();
    return std::nullopt;
}

}  // namespace game
