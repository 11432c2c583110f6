/*
 * Puts an object back at its start pose once it drops below killHeight or its position stops being
 * a usable number, checked on each physics step.
 */
#include "game/world/FallRecoveryController.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void FallRecoveryController::setStartPose(engine::Vector3 position, engine::Quaternion rotation) {
    startPosition_ = position;
    startRotation_ = rotation;
    hasStartPose_ = true;
}

void FallRecoveryController::Start() {
    // A pose set before Start wins; otherwise the object returns to where it stood at Start.
    if (!hasStartPose_) setStartPose(transform()->position(), transform()->rotation());
}

void FallRecoveryController::FixedUpdate() {
    engine::Transform* t = transform();
    const engine::Vector3 p = t->position();
    // A position that is not a number is as lost as a very low one.
    if (p.y >= killHeight && std::isfinite(p.x) && std::isfinite(p.z)) return;
    char where[96];
    // Huge coordinates can need more room than the buffer has; snprintf then cuts the text short.
    std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    engine::Debug::LogWarning(gameObject()->name() + " fell out of the world at " + where +
                              "; put back at its start");
    t->setPosition(startPosition_);
    t->setRotation(startRotation_);
    if (engine::Rigidbody* rb = GetComponent<engine::Rigidbody>()) {
        rb->setAngularVelocity(engine::Vector3::zero());
        // Without this the body would keep its falling speed after the move.
        rb->setVelocity(engine::Vector3::zero());
    }
    ++recoveries_;
}

}  // namespace game
