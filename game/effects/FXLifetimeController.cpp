/*
 * Adds up game time from zero at each enable, so a reused copy runs its full lifetime.
 */
#include "game/effects/FXLifetimeController.h"

#include "engine/time/Time.h"

namespace game {

void FXLifetimeController::Update() {
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ >= lifetime) gameObject()->SetActive(false);
}

}  // namespace game
