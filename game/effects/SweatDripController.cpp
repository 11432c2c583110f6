/*
 * Maps a clamped amount linearly onto a particle emission rate.
 */
#include "game/effects/SweatDripController.h"

#include "engine/math/Mathf.h"

namespace game {

void SweatDripController::Start() { mainPS_.reset(GetComponent<engine::ParticleSystem>()); }

void SweatDripController::UpdateDripAmount(float dripAmount) {
    engine::ParticleSystem* ps = mainPS_.get();
    if (!ps) return;
    const float k = engine::Mathf::Clamp01(dripAmount);
    // With the default limits, an amount of 0.25 gives 10 + 0.25 * (0 - 10) = 7.5.
    const float rate = engine::Mathf::Clamp(maxEmission + k * (minEmission - maxEmission), minEmission, maxEmission);
    ps->emission.rateOverTime = engine::MinMaxCurve(rate);
}

}  // namespace game
