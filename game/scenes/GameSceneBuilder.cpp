#include "game/scenes/GameSceneBuilder.h"

#include "engine/core/GameObject.h"
#include "game/content/ContentReader.h"
#include "game/core/GameManager.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/ui/MenuManager.h"
#include "game/ui/RarityUIConfig.h"
#include "game/world/WorldBuilder.h"

namespace game {

using namespace engine;

namespace {
// The tier colour table (content/colours.json "rarity"); rows with an unknown tier are reported.
std::vector<RarityUIConfig> LoadRarityColours() {
    ContentReader colours("colours");
    std::vector<RarityUIConfig> rows;
    const nlohmann::json* list = colours.Node("rarity");
    if (!list || !list->is_array()) {
        colours.Report("rarity", "expected a list of {petTier, textColor}");
        return rows;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        ContentReader row("colours", (*list)[i]);
        std::string tier = row.String("petTier", "");
        RarityUIConfig c;
        bool known = false;
        for (int t = 0; t <= 3; ++t)
            if (tier == ToString(static_cast<PetTier>(t))) {
                c.petTier = static_cast<PetTier>(t);
                known = true;
            }
        if (!known) {
            colours.Report("rarity." + std::to_string(i) + ".petTier", "unknown tier '" + tier + "'; row skipped");
            continue;
        }
        c.textColor = row.Colour("textColor", engine::Color::white());
        rows.push_back(c);
    }
    return rows;
}
}  // namespace

void GameSceneBuilder::Build(Scene&) {
    ContentReader settings("settings");

    GameObject* managers = GameObject::Create("Managers");
    GameManager* gm = managers->AddComponent<GameManager>();
    gm->setFinishUIDelay(settings.Float("game.finishUIDelay", GameManager::kDefaultUIDelay));
    gm->setGameOverUIDelay(settings.Float("game.gameOverUIDelay", GameManager::kDefaultUIDelay));
    gm->setMainSceneId(settings.Int("game.mainSceneId", 1));
    gm->setDeleteData(settings.Bool("game.deleteData", false));
    MenuManager* menu = managers->AddComponent<MenuManager>();
    menu->setRarityUIConfigs(LoadRarityColours());

    InterfaceBuilder::Build();

    GameObject* world = GameObject::Create("World");
    WorldBuilder::Build(world->transform());
}

}  // namespace game
