// The whole game scene built from the shipped content by walking its features: it builds without a
// warning, every feature's part of the state dump is there, and the managers that other features
// reach through `instance()` are the scene's own (no temporary ones).
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/core/CoroutineUtilities.h"
#include "engine/ui/WorldText.h"
#include "game/effects/AnimatedTextEffectController.h"
#include "game/effects/Billboard.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/HealthBarController.h"
#include "game/effects/HealthBarPool.h"
#include "game/effects/SpinObj.h"
#include "game/effects/WaterBob.h"
#include "game/world/CollectableController.h"
#include "game/world/DroppedGoldController.h"
#include "game/world/EggPlatformController.h"
#include "game/world/LootableController.h"
#include "game/effects/TextWritingEffect.h"
#include "game/progress/DataManager.h"
#include "game/progress/MoneyManager.h"
#include "game/progress/UpgradesManager.h"
#include "game/scenes/GameSceneBuilder.h"
#include "game/session/StateDump.h"
#include "game/ui/HapticsManager.h"
#include "game/ui/SettingsPanelController.h"
#include "tests/game/scenes/GameSceneTestSupport.h"

using namespace engine;

namespace {

// Loads the scene that the base fixture registers as number 1, runs some frames so that its
// objects start, then inspects the live result through SceneManager lookups and the managers'
// singletons. Each test loads its own scene, and the base fixture clears the singletons before and
// after it, so no test sees another's managers. The first test reads the log and the state dump,
// the second the components on world objects, and the third compares upgrade figures on a private
// copy of a model.
class GameSceneTest : public game::testing::GameSceneWorldTest {
protected:
    void SetUp() override {
        GameSceneWorldTest::SetUp();
    }
    void TearDown() override {
        GameSceneWorldTest::TearDown();
    }
};

TEST_F(GameSceneTest, BuildsEveryFeatureWithoutAWarning) {
    // The capture has to exist before the load, or messages logged while the scene is being built
    // would be missed.
    LogCapture log;
    SceneManager::LoadScene(1);
    // The game counts as not started until its first frame, and the dump below expects "Started".
    Frames(2);
    // Any entry above Info fails the test and prints its own message, so the log names the
    // culprit.
    for (const LogEntry& e : log.entries())
        EXPECT_LE(e.level, LogLevel::Info) << e.message;

    const nlohmann::json dump = game::StateDump::Build();
    for (const char* key : {"gameState", "panels", "openPanels", "popUps", "money", "moneyLabel", "earningsLabel",
                            "pets", "upgrades", "slotsOwned", "player", "camera", "settings", "effects", "typewriter",
                            "render", "frame", "scene"})
        EXPECT_TRUE(dump.contains(key)) << key;
    EXPECT_EQ(dump["gameState"], "Started");
    EXPECT_TRUE(dump["player"].is_object());
    // The position helper and the dump must agree on x and z; the assert stops the test before an
    // empty optional is dereferenced.
    const auto at = game::StateDump::PlayerPosition();
    ASSERT_TRUE(at.has_value());
    EXPECT_FLOAT_EQ(at->x, dump["player"]["x"].get<float>());
    EXPECT_FLOAT_EQ(at->z, dump["player"]["z"].get<float>());

    // A tween started by any feature runs on the scene's utilities, not a temporary instance.
    log.Clear();
    game::CoroutineUtilities* utils = game::CoroutineUtilities::instance();
    ASSERT_NE(utils, nullptr);
    EXPECT_FALSE(game::CoroutineUtilities::isTemporaryInstance());
    utils->ScaleTransformToTargetScale(SceneManager::FindObjectOfType<game::PlayerCharacterController>()->transform(),
                                       {1, 1, 1}, 0.1f);
    // The log is searched only after these frames, so a message from a later step of the tween is
    // caught as well as one from the call itself.
    Frames(10);
    EXPECT_FALSE(log.Contains("No instance of"));
}

TEST_F(GameSceneTest, LabelsFaceTheCameraPickupsAndEggsSpinAndCrystalsCarryHealthBars) {
    SceneManager::LoadScene(1);
    Frames(120);  // the sections' crystals grown, the gold pools filled
    std::vector<ui::WorldText*> labels;
    SceneManager::FindObjectsOfType(labels, true);
    // A minimum count keeps the loop below from passing on an empty list; the gold, egg and
    // crystal lists are guarded likewise.
    ASSERT_GE(labels.size(), 10u);
    for (const ui::WorldText* label : labels) {
        if (label->GetComponentInParent<game::AnimatedTextEffectController>()) continue;  // floating effect texts
        EXPECT_NE(label->GetComponent<game::Billboard>(), nullptr) << label->gameObject()->name() << " " << label->text();
    }

    std::vector<game::DroppedGoldController*> gold;
    SceneManager::FindObjectsOfType(gold, true);
    ASSERT_FALSE(gold.empty());
    for (const game::DroppedGoldController* g : gold)
        EXPECT_NE(g->GetComponentInChildren<game::SpinObj>(true), nullptr);

    std::vector<game::LootableController*> eggs;
    SceneManager::FindObjectsOfType(eggs, true);
    ASSERT_FALSE(eggs.empty());
    const auto* platform = SceneManager::FindObjectOfType<game::EggPlatformController>();
    // The egg loop dereferences the platform for every model, so a missing one must end the test
    // here.
    ASSERT_NE(platform, nullptr);
    for (const game::LootableController* e : eggs)
        for (const auto& model : e->eggTierObjects) {
            EXPECT_NE(model->GetComponent<game::SpinObj>(), nullptr);
            // The equality checks both directions: the platform's own egg must have a WaterBob on
            // each tier model, and every other egg must have none.
            EXPECT_EQ(model->GetComponent<game::WaterBob>() != nullptr, e == platform->lootableController.get());
        }

    std::vector<game::CollectableController*> crystals;
    SceneManager::FindObjectsOfType(crystals, true);
    ASSERT_FALSE(crystals.empty());
    for (const game::CollectableController* c : crystals) {
        const auto* bar = c->GetComponent<game::HealthBarController>();
        // Asserted, not expected, because the next line dereferences the bar.
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->isShown()) << "no bar before a strike";
    }
    const auto* pool = SceneManager::FindObjectOfType<game::HealthBarPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->bars().size(), 6u);
    // No crystal has been struck yet, so all six pooled bars must still be unlent.
    EXPECT_EQ(pool->lentCount(), 0);
}

}  // namespace

// The Damage pop-up promises "+N%" for the next level: with the shipped content that is what each
// level really adds to the pets' damage.
TEST_F(GameSceneTest, TheDamagePopUpsNextStepIsWhatALevelAdds) {
    // With false, the first-run sequence is removed right after the load and before any frame
    // runs, so no welcome plays during the frames below.
    LoadGame(false);
    Frames(5);
    game::UpgradesManager* upgrades = game::UpgradesManager::instance();
    ASSERT_NE(upgrades, nullptr);
    const std::shared_ptr<game::UpgradeModel> damage = upgrades->GetUpgradeData(game::UpgradeType::Damage);
    ASSERT_NE(damage, nullptr);
    // A copy by value: the loop can change the level without touching the upgrade that the scene
    // itself uses.
    game::UpgradeModel track = *damage;
    // Covers the steps 0 to 1 up to 4 to 5.
    for (int32_t level = 0; level < 5; ++level) {
        track.upgradeLevel = level;
        // Must be read before the level is raised. For level 0 this is the speed at 0; the check
        // then subtracts it from the speed at 1 and compares the difference with the step, which
        // is also read with the level already at 1.
        const float now = track.GetCurrentSpeed();
        track.upgradeLevel = level + 1;
        EXPECT_FLOAT_EQ(track.GetCurrentSpeed() - now, static_cast<float>(track.GetSpeedIncrementStepPowered())) << "level " << level;
    }
}
