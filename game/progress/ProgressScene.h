// The progress managers' place in the game scene and in the state dump: one call for each, so the
// scene builder and the harness do not need to know the managers' settings or fields.
#pragma once

#include <nlohmann/json.hpp>

#include "game/progress/ProgressContent.h"

namespace game {

class DataManager;
class MoneyManager;
class UpgradesManager;

struct ProgressScene {
    struct Managers {
        DataManager* data = nullptr;
        UpgradesManager* upgrades = nullptr;
        MoneyManager* money = nullptr;
    };
    // Adds DataManager, UpgradesManager and MoneyManager to the active scene, each on its own object
    // (two of them survive scene loads, the money manager does not), configured from
    // content/progress.json. The labels and the coin icon are attached by whoever builds the HUD
    // (MoneyManager::setMoneyLabel and friends) before the first frame.
    static Managers Build(const ProgressDef& content);
    static Managers Build();

    // money, moneyLabel, earningsLabel, pets [{tier, index, isUnlocked, petAmount, farmingAmount}],
    // upgrades [{type, itemID, level, price}] and slotsOwned. Reads only managers that exist.
    static void FillStateDump(nlohmann::json& j);
};

}  // namespace game
