// FXSmokeController: smoke that thins out or builds up with a 0..1 level; switching it on again
// brings back the full designed rates.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

class FXSmokeController : public engine::Component {
public:
    // Each system's rate becomes k x its base rate (or (1 - k) x with inverseT), k = t clamped to 0..1.
    void UpdateFX(float t, bool inverseT);

    const std::vector<engine::Ref<engine::ParticleSystem>>& particleSystems() const { return particleSystems_; }
    const std::vector<float>& baseEmissions() const { return baseEmissions_; }
    bool needsReset() const { return needsReset_; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems_;
    std::vector<float> baseEmissions_;
    bool needsReset_ = false;
};

}  // namespace game
