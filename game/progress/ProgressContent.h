// ProgressContent: the designers' values of content/progress.json as a plain ProgressDef —
// DataManager's file name and starting balance, MoneyManager's multipliers and debug switch, and
// UpgradesManager's base definitions and names/icons — checked on load, and applied to the managers.
#pragma once
#include <string>
#include <vector>

#include "game/progress/UpgradeModel.h"
#include "game/progress/UpgradeUIModel.h"

namespace game {

class ContentNode;
class ContentReader;
class DataManager;
class MoneyManager;
class UpgradesManager;

struct ProgressDef {
    // DataManager
    std::string fileName = "loc_gd_v2_3";
    float initialMoneyAmount = 7.5f;
    int32_t defaultGridWidth = 3;
    // MoneyManager
    bool debugMode = false;
    float incomeMultiplier = 1.0f;
    float moneyMultiplierStep = 0.2f;
    // UpgradesManager
    int32_t baseMajorUpgradeStep = 3;
    std::vector<UpgradeModel> baseUpgradeModels;
    std::vector<UpgradeUIModel> upgradeUIModels;
};

struct ProgressContent {
    static constexpr const char* kFileName = "progress";

    // Bad entries are reported (file and key) and left out; bad values keep the defaults.
    static ProgressDef Read(const ContentNode& progress);

    static void Configure(DataManager& data, const ProgressDef& def);
    static void Configure(MoneyManager& money, const ProgressDef& def);
    static void Configure(UpgradesManager& upgrades, const ProgressDef& def);
    // The same from a document read the old way (its problems are logged).
    static ProgressDef ReadLogged(const ContentReader& content);
};

}  // namespace game
