#include "game/progress/ProgressContent.h"

#include <string>
#include <type_traits>

#include "game/progress/DataManager.h"
#include "game/progress/MoneyManager.h"
#include "game/progress/UpgradesManager.h"

namespace game {

namespace {

bool ParseUpgradeType(const nlohmann::json& j, UpgradeType& out) {
    if (j.is_string()) {
        for (UpgradeType t : {UpgradeType::Damage, UpgradeType::Magnet})
            if (j.get<std::string>() == ToString(t)) {
                out = t;
                return true;
            }
        return false;
    }
    if (j.is_number_integer()) {
        out = static_cast<UpgradeType>(j.get<int32_t>());
        return true;
    }
    return false;
}

// Reads one field of a list entry; false (reported) when present with the wrong type.
template <class T>
bool Field(const ContentReader& c, const std::string& at, const nlohmann::json& entry, const char* key, T& out) {
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) { out = it->get<std::string>(); return true; }
    } else if constexpr (std::is_integral_v<T>) {
        if (it->is_number_integer()) { out = it->get<T>(); return true; }
    } else {
        if (it->is_number()) { out = it->get<T>(); return true; }
    }
    c.Report(at + "." + key, "has the wrong type; entry skipped");
    return false;
}

}  // namespace

void ProgressContent::Configure(DataManager& data, const ContentReader& c) {
    data.setFileName(c.String("data.fileName", DataManager::kDefaultFileName));
    data.setInitialMoneyAmount(c.Float("data.initialMoneyAmount", DataManager::kDefaultInitialMoneyAmount));
    data.setDefaultGridWidth(c.Int("data.defaultGridWidth", 3));
}

void ProgressContent::Configure(MoneyManager& money, const ContentReader& c) {
    money.setDebugMode(c.Bool("money.debugMode", false));
    money.incomeMultiplier = c.Float("money.incomeMultiplier", 1.0f);
    money.moneyMultiplierStep = c.Float("money.moneyMultiplierStep", 0.2f);
}

void ProgressContent::Configure(UpgradesManager& upgrades, const ContentReader& c) {
    upgrades.baseMajorUpgradeStep = c.Int("upgrades.baseMajorUpgradeStep", UpgradesManager::kDefaultBaseMajorUpgradeStep);
    if (upgrades.baseMajorUpgradeStep < 1 || upgrades.baseMajorUpgradeStep > 5)
        c.Report("upgrades.baseMajorUpgradeStep", "should be within 1..5");

    upgrades.baseUpgradeModels.clear();
    if (const nlohmann::json* list = c.Node("upgrades.baseUpgradeModels")) {
        if (!list->is_array()) c.Report("upgrades.baseUpgradeModels", "expected a list");
        for (size_t i = 0; list->is_array() && i < list->size(); ++i) {
            const std::string at = "upgrades.baseUpgradeModels[" + std::to_string(i) + "]";
            const nlohmann::json& e = (*list)[i];
            UpgradeModel m;
            if (!e.is_object() || !e.contains("upgradeType") || !ParseUpgradeType(e["upgradeType"], m.upgradeType)) {
                c.Report(at, "needs an upgradeType (Damage or Magnet); entry skipped");
                continue;
            }
            bool ok = Field(c, at, e, "upgradableItemID", m.upgradableItemID) &&
                      Field(c, at, e, "upgradeLevel", m.upgradeLevel) &&
                      Field(c, at, e, "upgradeBasePrice", m.upgradeBasePrice) &&
                      Field(c, at, e, "upgradePriceMultiplier", m.upgradePriceMultiplier) &&
                      Field(c, at, e, "upgradeBaseIncome", m.upgradeBaseIncome) &&
                      Field(c, at, e, "upgradeIncomeMultiplier", m.upgradeIncomeMultiplier) &&
                      Field(c, at, e, "upgradeBaseSpeed", m.upgradeBaseSpeed) &&
                      Field(c, at, e, "upgradeSpeedMultiplier", m.upgradeSpeedMultiplier);
            if (ok) upgrades.baseUpgradeModels.push_back(m);
        }
    }

    std::vector<UpgradeUIModel> ui;
    if (const nlohmann::json* list = c.Node("upgrades.upgradeUIModels")) {
        for (size_t i = 0; list->is_array() && i < list->size(); ++i) {
            const std::string at = "upgrades.upgradeUIModels[" + std::to_string(i) + "]";
            const nlohmann::json& e = (*list)[i];
            UpgradeUIModel m;
            if (!e.is_object() || !e.contains("upgradeType") || !ParseUpgradeType(e["upgradeType"], m.upgradeType)) {
                c.Report(at, "needs an upgradeType (Damage or Magnet); entry skipped");
                continue;
            }
            if (Field(c, at, e, "upgradeName", m.upgradeName) && Field(c, at, e, "upgradeIcon", m.upgradeIcon))
                ui.push_back(std::move(m));
        }
    }
    if (ui.empty()) c.Report("upgrades.upgradeUIModels", "needs at least one entry");
    upgrades.setUpgradeUIModels(std::move(ui));
}

}  // namespace game
