#include "game/progress/ProgressScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/content/ContentReader.h"
#include "game/progress/DataManager.h"
#include "game/progress/MoneyManager.h"
#include "game/progress/ProgressContent.h"
#include "game/progress/UpgradesManager.h"

namespace game {

ProgressScene::Managers ProgressScene::Build() {
    return Build(ProgressContent::ReadLogged(ContentReader(ProgressContent::kFileName)));
}

ProgressScene::Managers ProgressScene::Build(const ProgressDef& content) {
    Managers m;
    // The persisting managers are made once: when the scene is loaded again the survivors carry on
    // (a second copy would only remove itself). Nothing here reads `instance()`, which would register
    // a manager before its own creation step and so keep it from being marked to survive.
    // Each sits on its own object, since marking an object to survive takes all its components along.
    m.data = engine::SceneManager::FindObjectOfType<DataManager>();
    if (!m.data) {
        m.data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        ProgressContent::Configure(*m.data, content);
    }
    m.upgrades = engine::SceneManager::FindObjectOfType<UpgradesManager>();
    if (!m.upgrades) {
        m.upgrades = engine::GameObject::Create("UpgradesManager")->AddComponent<UpgradesManager>();
        ProgressContent::Configure(*m.upgrades, content);
    }
    m.money = engine::GameObject::Create("MoneyManager")->AddComponent<MoneyManager>();
    ProgressContent::Configure(*m.money, content);
    return m;
}

void ProgressScene::FillStateDump(nlohmann::json& j) {
    DataManager* data = engine::SceneManager::FindObjectOfType<DataManager>();
    MoneyManager* money = engine::SceneManager::FindObjectOfType<MoneyManager>();
    UpgradesManager* upgrades = engine::SceneManager::FindObjectOfType<UpgradesManager>();

    j["money"] = data ? data->GetCurrentMoney() : 0.0f;
    j["moneyLabel"] = money ? money->moneyLabel() : "";
    j["earningsLabel"] = money ? money->earningsLabel() : "";
    j["slotsOwned"] = data ? data->GetTotalEquippingSlotsUnlocked() : 0;

    nlohmann::json pets = nlohmann::json::array();
    if (data && data->storedPetDatas())
        for (const auto& p : *data->storedPetDatas())
            if (p)
                pets.push_back({{"tier", ToString(p->petTier)}, {"index", p->petIndex}, {"isUnlocked", p->isUnlocked},
                                {"petAmount", p->petAmount}, {"farmingAmount", p->farmingAmount}});
    j["pets"] = pets;

    nlohmann::json tracks = nlohmann::json::array();
    if (upgrades)
        if (auto list = upgrades->GetCurrentUpgradeModels())
            for (const auto& u : *list)
                if (u)
                    tracks.push_back({{"type", ToString(u->upgradeType)}, {"itemID", u->upgradableItemID},
                                      {"level", u->upgradeLevel}, {"price", u->GetCurrentUpgradePrice()}});
    j["upgrades"] = tracks;
}

}  // namespace game
