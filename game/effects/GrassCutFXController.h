// GrassCutFXController: clippings flying off cut grass, tinted to the grass that was cut.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

class GrassCutFXController : public engine::Component {
public:
    void InitFX(engine::Color targetColor);
    // Start colour of every system: rgb of `color`, alpha kept (the alpha of `color` is never used).
    void SetParticleColors(engine::Color color);

    const std::vector<engine::Ref<engine::ParticleSystem>>& particleSystems() const { return particleSystems_; }

private:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems_;
};

}  // namespace game
