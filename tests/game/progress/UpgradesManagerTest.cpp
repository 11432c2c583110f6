// UpgradesManager: making tracks from base definitions, purchases and their listeners, look-ups.
#include "engine/log/Debug.h"
#include "tests/game/progress/ProgressTestBase.h"

using namespace game;
using engine::LogCapture;
using engine::LogLevel;

namespace {

class UpgradesManagerTest : public game::testing::ProgressTestBase {};

TEST_F(UpgradesManagerTest, TracksAreMadeFromBaseDefinitionsOnce) {
    StartProgress();
    UpgradesManager* u = UpgradesManager::instance();
    u->baseMajorUpgradeStep = 4;
    auto list = u->GetCurrentUpgradeModels();
    ASSERT_EQ(list->size(), 2u);
    const auto damage = (*list)[0];
    EXPECT_EQ(damage->upgradeType, UpgradeType::Damage);
    EXPECT_EQ(damage->upgradeBasePrice, 100.0f);
    EXPECT_EQ(damage->majorUpgradeStep, 3);  // the step in force when the track was made
    EXPECT_EQ(damage->upgradeUIModel.upgradeName, "Pet Damage");
    EXPECT_EQ(damage->upgradeUIModel.upgradeIcon, "upgrade_damage");

    // Asking again returns the same track and appends nothing; later base changes do not reach it.
    u->baseUpgradeModels[0].upgradeBasePrice = 1;
    EXPECT_EQ(u->AddUpgradeData(UpgradeType::Damage, 0), damage);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ(damage->upgradeBasePrice, 100.0f);

    LogCapture log;
    EXPECT_EQ(u->AddUpgradeData(UpgradeType::Magnet, 7), nullptr);
    EXPECT_TRUE(log.Contains("Couldn't find base model for this upgrade: Magnet ; itemID: 7 ;\nMake sure to add it!",
                             LogLevel::Error));
    EXPECT_EQ(list->size(), 2u);
}

TEST_F(UpgradesManagerTest, PurchasesRaiseTheLevelAndTellListenersSynchronously) {
    StartProgress();
    UpgradesManager* u = UpgradesManager::instance();
    std::vector<std::pair<UpgradeType, int32_t>> told;
    u->_OnModelUpgrade.Add(this, [&](UpgradeModel& m) { told.emplace_back(m.upgradeType, m.upgradeLevel); });

    auto magnet = u->DidUpgrade(UpgradeType::Magnet, 1);
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(magnet->upgradeLevel, 1);
    EXPECT_EQ(u->DidUpgrade(UpgradeType::Magnet, 1)->upgradeLevel, 2);
    EXPECT_EQ(told, (std::vector<std::pair<UpgradeType, int32_t>>{{UpgradeType::Magnet, 1}, {UpgradeType::Magnet, 2}}));
    // No track for the pair: none, and no one is told.
    EXPECT_EQ(u->DidUpgrade(UpgradeType::Damage, 1), nullptr);
    EXPECT_EQ(told.size(), 2u);
    // The level change is in the list DataManager saves.
    DataManager::instance()->Save();
    EXPECT_EQ((*ReadSave().currentUpgradeModels)[1]->upgradeLevel, 2);
    u->_OnModelUpgrade.Remove(this);
}

TEST_F(UpgradesManagerTest, LookUps) {
    StartProgress();
    UpgradesManager* u = UpgradesManager::instance();
    EXPECT_EQ(u->GetUpgradeData(1)->upgradeType, UpgradeType::Magnet);
    EXPECT_EQ(u->GetUpgradeData(UpgradeType::Damage)->upgradableItemID, 0);
    EXPECT_EQ(u->GetUpgradeData(99), nullptr);
    // A kind without a name entry gets the first entry.
    u->setUpgradeUIModels({{UpgradeType::Magnet, "Magnet", "m"}});
    EXPECT_EQ(u->GetUpgradeUIModel(UpgradeType::Damage).upgradeName, "Magnet");
    // An empty track list reads as none.
    DataManager::instance()->GetCurrentUpgradeDataModels()->clear();
    EXPECT_EQ(u->GetCurrentUpgradeModels(), nullptr);
    EXPECT_EQ(u->GetUpgradeData(UpgradeType::Damage), nullptr);
}

}  // namespace
