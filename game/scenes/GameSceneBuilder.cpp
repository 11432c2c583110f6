#include "game/scenes/GameSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "game/content/ContentReader.h"
#include "game/core/GameManager.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/ui/MenuManager.h"
#include "game/world/WorldBuilder.h"

namespace game {

using namespace engine;

void GameSceneBuilder::Build(Scene&) {
    ContentReader settings("settings");

    GameObject* managers = GameObject::Create("Managers");
    GameManager* gm = managers->AddComponent<GameManager>();
    gm->setFinishUIDelay(settings.Float("game.finishUIDelay", GameManager::kDefaultUIDelay));
    gm->setGameOverUIDelay(settings.Float("game.gameOverUIDelay", GameManager::kDefaultUIDelay));
    gm->setMainSceneId(settings.Int("game.mainSceneId", 1));
    gm->setDeleteData(settings.Bool("game.deleteData", false));
    managers->AddComponent<MenuManager>();

    InterfaceBuilder::Build();

    GameObject* world = GameObject::Create("World");
    WorldBuilder::Build(world->transform());
}

}  // namespace game
