// EquipedItemFXController: the sparkle played when an item is equipped; tints its particle systems.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

class EquipedItemFXController : public engine::Component {
public:
    // Every item kind sparkles white; the kind is accepted for callers that pass one.
    void InitFX(int32_t mergeableType);
    // Start colour of every system: rgb of `color`, alpha kept (the alpha of `color` is never used).
    void SetParticleColors(engine::Color color);

    const std::vector<engine::Ref<engine::ParticleSystem>>& particleSystems() const { return particleSystems_; }

private:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems_;
};

}  // namespace game
