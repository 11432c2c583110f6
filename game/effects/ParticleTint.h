// Shared by the sparkle and grass-cut controllers: gathering an effect's particle systems and tinting
// their start colour while each keeps its own alpha.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"

namespace game::detail {

// The object's own and its children's systems (switched-off children included).
void GatherParticleSystems(const engine::GameObject& root, std::vector<engine::Ref<engine::ParticleSystem>>& out);

// Gathers into `systems` when it holds none, then sets each system's start colour to one colour: the
// rgb of `color` with the alpha the system's start colour already had.
void SetParticleColors(const engine::GameObject& root, std::vector<engine::Ref<engine::ParticleSystem>>& systems,
                       engine::Color color);

}  // namespace game::detail
