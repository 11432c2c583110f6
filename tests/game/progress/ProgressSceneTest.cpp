// The progress managers built into a scene from content, loaded again, and read by the state dump.
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "game/progress/MoneyManager.h"
#include "game/progress/ProgressScene.h"
#include "tests/game/progress/ProgressTestBase.h"

using namespace game;

namespace {

class ProgressSceneTest : public game::testing::ProgressTestBase {
protected:
    // The base fixture calls this from both SetUp and TearDown, so the money manager is cleared
    // along with the other two. Without the base call those two would carry over between tests.
    void ResetSingletons() override {
        ProgressTestBase::ResetSingletons();
        MoneyManager::ResetSingletonForTests();
    }
};

TEST_F(ProgressSceneTest, BuiltFromContentSurvivesASceneReloadAndFillsTheDump) {
    // The builder is registered once and used by both loads below, so the second load tries to
    // build the managers again beside the surviving one.
    engine::SceneManager::RegisterScene(41, "progress", [](engine::Scene&) { ProgressScene::Build(); });
    engine::SceneManager::LoadScene(41);
    Step();
    DataManager* data = DataManager::instance();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->loaded());
    EXPECT_FLOAT_EQ(data->GetCurrentMoney(), 7.5f);  // content/progress.json
    ASSERT_NE(UpgradesManager::instance()->GetUpgradeData(UpgradeType::Damage), nullptr);
    EXPECT_EQ(UpgradesManager::instance()->GetUpgradeData(UpgradeType::Damage)->upgradeUIModel.upgradeName, "Pet Damage");

    MoneyManager::instance()->AddMoney(1234);
    // The record goes directly into the live list and nothing is saved explicitly; the dump finds
    // it later because the same data manager is still there.
    data->GetPetData()->push_back(std::make_shared<StoredPetData>(StoredPetData{2, PetTier::Epic, true, 3, 1}));
    {
        // Capturing starts just before the reload, so only errors from the second build and its
        // first frame count.
        engine::LogCapture log;
        engine::SceneManager::LoadScene(41);
        Step();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
    EXPECT_EQ(DataManager::instance(), data) << "the data manager survives the load";
    // instance() alone would not reveal a second DataManager left in the world, so the objects
    // themselves are counted.
    std::vector<DataManager*> all;
    engine::SceneManager::FindObjectsOfType(all);
    EXPECT_EQ(all.size(), 1u);

    nlohmann::json j;
    ProgressScene::FillStateDump(j);
    // 7.5 from the content plus the 1234 added before the reload.
    EXPECT_FLOAT_EQ(j["money"].get<float>(), 1241.5f);
    EXPECT_EQ(j["moneyLabel"], "1.2k");  // the new scene's money manager read the stored balance
    EXPECT_EQ(j["slotsOwned"], 1);
    ASSERT_EQ(j["pets"].size(), 1u);
    EXPECT_EQ(j["pets"][0], (nlohmann::json{{"tier", "Epic"}, {"index", 2}, {"isUnlocked", true}, {"petAmount", 3},
                                            {"farmingAmount", 1}}));
    ASSERT_EQ(j["upgrades"].size(), 2u);
    EXPECT_EQ(j["upgrades"][1]["type"], "Magnet");
    // Nothing is bought in this test, so this is the Damage track's starting price.
    EXPECT_FLOAT_EQ(j["upgrades"][0]["price"].get<float>(), 25.0f);
}

}  // namespace
