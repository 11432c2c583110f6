// Builds the game scene by walking its features (FeatureList): every build step in order, then
// every connect step, all sharing one SceneContext.
#pragma once
#include "engine/core/Scene.h"

namespace game {

struct GameSceneBuilder {
    static void Build(engine::Scene& scene);
};

}  // namespace game
