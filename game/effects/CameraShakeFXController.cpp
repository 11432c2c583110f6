/*
 * Shakes the camera around a rest position that is recorded when the object is switched on. Update
 * adds a fading random offset to that position, and once time is up it switches the object off, so
 * that OnDisable puts the camera back.
 */
#include "game/effects/CameraShakeFXController.h"

#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/characters/CameraController.h"

namespace game {

void CameraShakeFXController::OnEnable() {
    elapsed_ = 0.0f;
    // Starts high so that, at a frequency of 1 or more, the first Update picks a direction at
    // once.
    sinceChange_ = 1.0f;
    // The copy's making wakes it once; that is not a shake.
    if (firstActivation_) {
        firstActivation_ = false;
        return;
    }
    // Read, never created: a scene without a rig simply does not shake.
    auto* rig = engine::SceneManager::FindObjectOfType<CameraController>();
    engine::Transform* cam = rig ? rig->GetCameraTransform() : nullptr;
    shaken_.reset(cam);
    if (cam) rest_ = cam->localPosition();
}

void CameraShakeFXController::Update() {
    const float dt = engine::Time::deltaTime();
    elapsed_ += dt;
    if (elapsed_ >= duration) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Transform* cam = shaken_.get();
    if (!cam) return;
    sinceChange_ += dt;
    if (frequency > 0.0f && sinceChange_ >= 1.0f / frequency) {
        sinceChange_ = 0.0f;
        offset_ = engine::Random::insideUnitSphere();
    }
    // Squared below: halfway through, an amplitude of 0.25 is down to 0.0625.
    const float fall = 1.0f - elapsed_ / duration;
    cam->setLocalPosition(rest_ + offset_ * (amplitude * fall * fall));
}

void CameraShakeFXController::OnDisable() { Restore(); }

void CameraShakeFXController::Restore() {
    if (engine::Transform* cam = shaken_.get()) cam->setLocalPosition(rest_);
    shaken_.reset();
}

}  // namespace game
