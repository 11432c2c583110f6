/*
 * Looks up the camera rig once at start, then turns the object every late frame so that its
 * forward axis points away from the rig. Without a rig at start, the rotation is left alone.
 */
#include "game/effects/Billboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/characters/CameraController.h"

namespace game {

void Billboard::Start() {
    if (CameraController* rig = CameraController::instance()) mainCamTr_ = rig->transform();
}

void Billboard::LateUpdate() {
    const engine::Transform* rig = mainCamTr_.get();
    if (!rig) return;
    const engine::Vector3 away = transform()->position() - rig->position();
    const float distance = away.magnitude();
    if (distance <= kMinDistance) return;
    transform()->setRotation(engine::Quaternion::LookRotation(away / distance, engine::Vector3::up()));
}

}  // namespace game
