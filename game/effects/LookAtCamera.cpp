/*
 * Turns the object's forward axis away from the camera, along the line of sight, after the frame's
 * ordinary updates.
 */
#include "game/effects/LookAtCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

namespace game {

void LookAtCamera::Start() { mainCamera_ = engine::Camera::main(); }

void LookAtCamera::LateUpdate() {
    const engine::Camera* cam = mainCamera_.get();
    if (!cam) {
        // Also reached when the camera held so far is destroyed; turning resumes the next frame.
        mainCamera_ = engine::Camera::main();
        return;
    }
    const engine::Vector3 along = transform()->position() - cam->transform()->position();
    transform()->setRotation(engine::Quaternion::LookRotation(along, engine::Vector3::up()));
}

}  // namespace game
