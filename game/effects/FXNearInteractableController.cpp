/*
 * Turns a level into an emission rate and a start size and writes both to the particle system on
 * its own object.
 */
#include "game/effects/FXNearInteractableController.h"

#include "engine/math/Mathf.h"

namespace game {

void FXNearInteractableController::Awake() {
    fxPS_.reset(GetComponent<engine::ParticleSystem>());
    sizeCurve_ = engine::MinMaxCurve(maxFXScale);
    if (engine::ParticleSystem* ps = fxPS_.get()) ps->main.startSize = sizeCurve_;
    // Kept for the first UpdateFXRate; the designers' rate stays until then.
    emissionCurve_ = engine::MinMaxCurve(minRateOverTime);
}

// With the default settings, level 0.25 gives rate and size 1 + 0.25 x 1 = 1.25, and level 3 is
// clamped to 1, giving 2.
void FXNearInteractableController::UpdateFXRate(float rate) {
    const float k = engine::Mathf::Clamp01(rate);
    emissionCurve_ = engine::MinMaxCurve(minRateOverTime + k * (maxRateOverTime - minRateOverTime));
    sizeCurve_ = engine::MinMaxCurve(minFXScale + k * (maxFXScale - minFXScale));
    if (engine::ParticleSystem* ps = fxPS_.get()) {
        ps->emission.rateOverTime = emissionCurve_;
        ps->main.startSize = sizeCurve_;
    }
}

}  // namespace game
