// Builds the game scene: managers, interface, world, player and camera.
#pragma once
#include "engine/core/Scene.h"

namespace game {
struct GameSceneBuilder {
    static void Build(engine::Scene& scene);
};
}  // namespace game
