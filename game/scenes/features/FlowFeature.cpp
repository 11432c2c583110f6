// The game flow: the "Managers" object with GameManager, MenuManager and CoroutineUtilities (the
// tweens every other feature starts), and the game state and open panels in the dump.
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/core/CoroutineUtilities.h"
#include "game/core/GameManager.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PopUpPanelController.h"

namespace game {

namespace {

// GameManager's designer values (settings.json "game").
struct FlowDef {
    float finishUIDelay = GameManager::kDefaultUIDelay;
    float gameOverUIDelay = GameManager::kDefaultUIDelay;
    int32_t mainSceneId = 1;
    bool deleteData = false;
};

// Each read passes the member's current value as the fallback, so FlowDef's initialisers are the
// single place for defaults. When "game" isn't an object, the block is skipped and they go out
// unchanged.
void Load(const ContentNode& settings, ContentDefs& out) {
    FlowDef d;
    if (const ContentNode game = settings["game"]; game.ExpectObject()) {
        d.finishUIDelay = game.Float("finishUIDelay", d.finishUIDelay, 0.0f, 3.0f);
        d.gameOverUIDelay = game.Float("gameOverUIDelay", d.gameOverUIDelay, 0.0f, 3.0f);
        d.mainSceneId = game.Int("mainSceneId", d.mainSceneId, 0, 1);
        d.deleteData = game.Bool("deleteData", d.deleteData);
    }
    // Stored outside the if, so Build's Get finds a FlowDef even when the section was unusable.
    out.Set(d);
}

// Has to run before the interface feature's Build, which looks up the MenuManager made here and
// skips the tier colours when there is none.
void Build(SceneContext& ctx) {
    const FlowDef& d = ctx.content->Get<FlowDef>();
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    GameManager* gm = managers->AddComponent<GameManager>();
    gm->setFinishUIDelay(d.finishUIDelay);
    gm->setGameOverUIDelay(d.gameOverUIDelay);
    gm->setMainSceneId(d.mainSceneId);
    gm->setDeleteData(d.deleteData);
    managers->AddComponent<MenuManager>();
    managers->AddComponent<CoroutineUtilities>();
}

// Reads the managers that exist without creating temporary ones (the dump must not change the game).
void Dump(nlohmann::json& j) {
    GameManager* gm = engine::SceneManager::FindObjectOfType<GameManager>();
    j["gameState"] = gm ? ToString(gm->gameState()) : "None";
    nlohmann::json open = nlohmann::json::array();
    nlohmann::json panels = nlohmann::json::object();
    // Without a MenuManager the "popUps" key is left out, while "openPanels" and "panels" are
    // still written, both empty.
    if (MenuManager* menu = engine::SceneManager::FindObjectOfType<MenuManager>()) {
        for (PanelType t : {PanelType::Menu, PanelType::GamePlay, PanelType::GameOver, PanelType::GameFinished}) {
            engine::GameObject* p = menu->panel(t);
            // A panel that doesn't exist counts as not shown. Only the panel's own active flag is
            // read, not its parents'. With just GamePlay showing, "panels" holds four keys, one of
            // them true, and "openPanels" holds one name.
            bool shown = p && p->activeSelf();
            panels[ToString(t)] = shown;
            if (shown) open.push_back(ToString(t));
        }
        nlohmann::json popUps = nlohmann::json::array();
        // The array ends up with one entry while the pop-up is active and stays empty otherwise.
        if (PopUpPanelController* pop = menu->popUpPanelController(); pop && pop->IsPopUpActive()) {
            popUps.push_back({{"name", "PopUp"}, {"title", pop->title()}, {"description", pop->description()},
                              {"button", pop->buttonText()}});
        }
        j["popUps"] = popUps;
    }
    j["openPanels"] = open;
    j["panels"] = panels;
}

}  // namespace

const Feature& FlowFeature() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const Feature f{.name = "flow", .contentFile = "settings", .load = &Load, .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
