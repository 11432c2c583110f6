// FXNearInteractableController: a glow whose emission rate and particle size follow a 0..1 level
// (how close the player is to something it can use).
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

class FXNearInteractableController : public engine::Component {
public:
    // Level clamped to 0..1 (below 0 counts as 0); rate and start size move linearly between the
    // min and max settings.
    void UpdateFXRate(float rate);

    float minRateOverTime = 1.0f;  // particles per second at level 0
    float maxRateOverTime = 2.0f;  // ... at level 1
    float minFXScale = 1.0f;       // start size at level 0
    float maxFXScale = 2.0f;       // ... at level 1

    engine::ParticleSystem* fxPS() const { return fxPS_.get(); }
    const engine::MinMaxCurve& emissionCurve() const { return emissionCurve_; }
    const engine::MinMaxCurve& sizeCurve() const { return sizeCurve_; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ParticleSystem> fxPS_;
    engine::MinMaxCurve emissionCurve_;
    engine::MinMaxCurve sizeCurve_;
};

}  // namespace game
