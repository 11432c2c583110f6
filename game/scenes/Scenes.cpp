/*
 * Pairs each scene's build index and name with a callback that passes the engine's scene on to the
 * matching builder.
 */
#include "game/scenes/Scenes.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/GameSceneBuilder.h"
#include "game/scenes/StartupSceneBuilder.h"

namespace game {

void Scenes::RegisterAll() {
    engine::SceneManager::RegisterScene(kStartup, "Startup", [](engine::Scene& s) { StartupSceneBuilder::Build(s); });
    engine::SceneManager::RegisterScene(kGame, "Game", [](engine::Scene& s) { GameSceneBuilder::Build(s); });
}

}  // namespace game
