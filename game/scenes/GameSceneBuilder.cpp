#include "game/scenes/GameSceneBuilder.h"

#include "engine/core/GameObject.h"

namespace game {

void GameSceneBuilder::Build(engine::Scene&) {
    engine::GameObject::Create("Managers");
}

}  // namespace game
