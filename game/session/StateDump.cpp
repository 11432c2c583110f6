#include "game/session/StateDump.h"

#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterDump.h"
#include "game/core/GameManager.h"
#include "game/effects/EffectsDump.h"
#include "game/progress/ProgressScene.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PopUpPanelController.h"
#include "game/ui/SettingsFactory.h"

namespace game {

namespace {
// Finds a manager without creating a temporary one (the dump must not change the game).
template <class T>
T* Existing() {
    return engine::SceneManager::FindObjectOfType<T>();
}

void DumpFlow(nlohmann::json& j) {
    GameManager* gm = Existing<GameManager>();
    j["gameState"] = gm ? ToString(gm->gameState()) : "None";
    nlohmann::json open = nlohmann::json::array();
    nlohmann::json panels = nlohmann::json::object();
    if (MenuManager* menu = Existing<MenuManager>()) {
        for (PanelType t : {PanelType::Menu, PanelType::GamePlay, PanelType::GameOver, PanelType::GameFinished}) {
            engine::GameObject* p = menu->panel(t);
            bool shown = p && p->activeSelf();
            panels[ToString(t)] = shown;
            if (shown) open.push_back(ToString(t));
        }
        nlohmann::json popUps = nlohmann::json::array();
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

std::optional<engine::Vector3> StateDump::PlayerPosition() { return PlayerWorldPosition(); }

nlohmann::json StateDump::Build() {
    using engine::Time;
    nlohmann::json j;
    j["frame"] = Time::frameCount();
    j["time"] = Time::time();
    j["unscaledTime"] = Time::unscaledTime();
    j["timeScale"] = Time::timeScale();
    engine::Scene* scene = engine::SceneManager::GetSceneAt(0);
    j["scene"] = scene ? scene->buildIndex() : -1;
    j["sceneName"] = scene ? scene->name() : "";
    DumpFlow(j);
    ProgressScene::FillStateDump(j);
    DumpCharacters(j);
    DumpSettings(j);
    DumpEffects(j);
    const engine::RenderStats& rs = engine::RenderSystem::stats();
    j["render"] = {{"drawCalls", rs.drawCalls}, {"triangles", rs.triangles}, {"batches", rs.batches},
                   {"frameMs", rs.frameMs}, {"renderCpuMs", rs.renderCpuMs}, {"gpu", engine::RenderSystem::isGpu()}};
    return j;
}

}  // namespace game
