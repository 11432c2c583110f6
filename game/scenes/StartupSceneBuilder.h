// Builds the start-up scene: the session manager that starts the services and loads the game scene.
#pragma once
#include "engine/core/Scene.h"

namespace game {
struct StartupSceneBuilder {
    static void Build(engine::Scene& scene);
};
}  // namespace game
