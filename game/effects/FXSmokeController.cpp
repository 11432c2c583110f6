/*
 * Records each system's designed rate on waking, scales it by a level, and restores it at the next
 * enable.
 */
#include "game/effects/FXSmokeController.h"

#include "engine/math/Mathf.h"
#include "game/effects/ParticleTint.h"

namespace game {

void FXSmokeController::Awake() {
    detail::GatherParticleSystems(*gameObject(), particleSystems_);
    baseEmissions_.clear();
    // A missing system still gets an entry of 0, so both lists share the same indices.
    for (auto& ref : particleSystems_) baseEmissions_.push_back(ref ? ref->emission.rateOverTime.constant() : 0.0f);
}

// Scaling starts from the base rate, so repeated calls do not compound: base 20 at t 0.25 gives 5,
// or 15 inverted.
void FXSmokeController::UpdateFX(float t, bool inverseT) {
    const float k = engine::Mathf::Clamp01(t);
    const float factor = inverseT ? 1.0f - k : k;
    for (size_t i = 0; i < particleSystems_.size(); ++i)
        if (engine::ParticleSystem* ps = particleSystems_[i].get())
            ps->emission.rateOverTime = engine::MinMaxCurve(factor * baseEmissions_[i]);
    needsReset_ = true;
}

void FXSmokeController::OnEnable() {
    if (!needsReset_) return;
    needsReset_ = false;
    for (size_t i = 0; i < particleSystems_.size(); ++i)
        if (engine::ParticleSystem* ps = particleSystems_[i].get())
            ps->emission.rateOverTime = engine::MinMaxCurve(baseEmissions_[i]);
}

}  // namespace game
