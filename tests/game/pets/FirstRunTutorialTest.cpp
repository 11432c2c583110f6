// The first-run pet tutorial and the fusing tutorial in the whole game scene: where a restart goes
// on, the scattered egg found in the first section when the origin lies on a boundary and past a
// picked-up egg, a goal that ends when its egg is taken, a player who closes the storage screen
// without equipping, and the fusing tutorial waiting for other guidance before its eight steps.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/WorldText.h"
#include "game/characters/PlayerGuidanceController.h"
#include "game/characters/PlayerNavMeshPathController.h"
#include "game/core/TextResources.h"
#include "game/onboarding/OnboardingManager.h"
#include "game/pets/FirstRunTutorial.h"
#include "game/pets/FusePetsTutorial.h"
#include "game/pets/PetUnlockedSceneController.h"
#include "game/ui/PetCanvasController.h"
#include "game/ui/PopUpPanelController.h"
#include "game/world/DroppedGoldController.h"
#include "game/world/GoldManager.h"
#include "game/world/LootableController.h"
#include "game/world/SectionController.h"
#include "game/world/SectionsManager.h"
#include "tests/game/scenes/GameSceneTestSupport.h"

using namespace engine;
using game::FirstRunTutorial;
using Stage = FirstRunTutorial::Stage;
using Step = FirstRunTutorial::Step;
namespace fs = std::filesystem;

namespace {

class FirstRunTutorialTest : public game::testing::GameSceneWorldTest {
protected:
    void TearDown() override {
        GameSceneWorldTest::TearDown();
        if (!contentCopy.empty()) fs::remove_all(contentCopy);
    }

    // Runs frames until `done` holds or `seconds` of game time pass; true when it held.
    template <class F>
    static bool RunUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // A copy of the shipped content with the world starting at z = 0 (the origin on the first
    // section's boundary) and a second egg in the first section.
    void UseContentWithOriginOnABoundary() {
        CopyContent();
        Edit("world.json", [](nlohmann::json& j) { j["startZ"] = 0; });
        Edit("eggs.json", [](nlohmann::json& j) {
            j["scattered"][0]["eggs"].push_back({{"x", -5.0}, {"z", 20}, {"tier", "Common"}});
        });
    }
    // A copy of the shipped content that the test may edit before the scene is built.
    void CopyContent() {
        char tmpl[] = "/tmp/shardpaws-firstrun-XXXXXX";
        contentCopy = mkdtemp(tmpl);
        for (const auto& e : fs::directory_iterator(SHARDPAWS_CONTENT_DIR))
            fs::copy(e.path(), contentCopy / e.path().filename(), fs::copy_options::recursive);
        Application::SetContentPath(contentCopy.string());
    }
    template <class F>
    void Edit(const char* file, F change) {
        nlohmann::json j = nlohmann::json::parse(std::ifstream(contentCopy / file));
        change(j);
        std::ofstream(contentCopy / file) << j.dump(2);
    }

    // A returning player's scene (no welcome), settled, with a tutorial of the test's own at `stage`.
    game::PetManager* LoadAt(Stage stage) {
        LoadGame(false);
        game::SectionsManager* sections = nullptr;
        RunUntil([&] {
            sections = SceneManager::FindObjectOfType<game::SectionsManager>();
            return sections && sections->sectionsReady();
        }, 10);
        Frames(60);  // every crystal grown and every egg placed
        PlayerPrefs::SetInt(game::TextResources::KEY_FIRST_RUN_STAGE, static_cast<int32_t>(stage));
        return game::PetManager::instance();
    }

    // A brand-new player's scene up to the guide's first pointer: the welcome's button pressed and the
    // free pet's reveal looked at and continued. False when a step does not come.
    bool PastTheWelcome() {
        LoadGame(true);
        game::PopUpPanelController* popUp = nullptr;
        if (!RunUntil([&] {
                popUp = SceneManager::FindObjectOfType<game::PopUpPanelController>();
                return popUp && popUp->IsPopUpActive();
            }, 5))
            return false;
        EXPECT_EQ(popUp->title(), "Welcome!");
        EXPECT_TRUE(game::DataManager::instance()->GetPetData()->empty()) << "nothing is given before the button";
        popUp->DeactivatePopUp();
        game::PetManager* pets = game::PetManager::instance();
        if (!RunUntil([&] { return pets->petUnlockedSceneController()->isActive(); }, 2)) return false;
        EXPECT_EQ(FirstRunTutorial::StoredStage(), Stage::Equip);
        Frames(180);
        pets->petUnlockedSceneController()->OnContinueButtonCallback();
        return true;
    }

    static game::PlayerNavMeshPathController* Line() {
        return SceneManager::FindObjectOfType<game::PlayerNavMeshPathController>();
    }
    static game::OnboardingManager* Guide() { return SceneManager::FindObjectOfType<game::OnboardingManager>(); }
    static game::PetCanvasController* Storage() { return SceneManager::FindObjectOfType<game::PetCanvasController>(); }
    static Vector3 PlayerAt() { return game::PlayerCharacterController::instance()->transform()->position(); }

    fs::path contentCopy;
};

TEST_F(FirstRunTutorialTest, ARestartGoesOnFromTheStoredStageOnlyWhileTheTutorialIsUnderWay) {
    const struct Case {
        const char* what;
        const char* prefs;  // the stage's entry in the preferences file; empty: none
        Stage resume;
    } cases[] = {
        {"a player from before the tutorial", "", Stage::Done},
        {"granted, not equipped yet", "{\"i\": 1}", Stage::Equip},
        {"on the way to the scattered egg", "{\"i\": 4}", Stage::ScatteredEgg},
        {"finished", "{\"i\": 5}", Stage::Done},
        {"the welcome never closed", "{\"i\": 0}", Stage::Done},
        {"a value from nowhere", "{\"i\": 77}", Stage::Done},
        {"a damaged entry", "{\"s\": \"two\"}", Stage::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(fs::path(dataDir) / PlayerPrefs::kFileName)
            << (*c.prefs ? std::string("{\"key_first_run_stage\": ") + c.prefs + "}" : std::string("{}"));
        PlayerPrefs::Reload();
        EXPECT_EQ(FirstRunTutorial::ResumeStage(), c.resume);
    }
}

TEST_F(FirstRunTutorialTest, TheScatteredEggIsFoundInTheFirstSectionPastAPickedUpOneAndItsPickUpEndsTheGoal) {
    UseContentWithOriginOnABoundary();
    game::PetManager* pets = LoadAt(Stage::ScatteredEgg);
    auto* sections = SceneManager::FindObjectOfType<game::SectionsManager>();
    ASSERT_EQ(sections->GetCurrentSectionByPosition(Vector3::zero()), nullptr) << "the origin lies on a boundary";
    game::SectionController* first = sections->sectionModels().front()->sectionController.get();
    ASSERT_NE(first->GetLootableEgg(1), nullptr);
    Object::DestroyImmediate(first->GetLootableEgg(0)->gameObject());  // picked up in an earlier session
    game::LootableController* egg = first->GetLootableEgg(1);
    ASSERT_EQ(FirstRunTutorial::ScatteredEggToFind(), egg);

    FirstRunTutorial tutorial;
    pets->StartCoroutine(tutorial.Resume(*pets));
    ASSERT_TRUE(RunUntil([&] { return Line()->isGuiding(); }, 5));
    EXPECT_EQ(tutorial.step(), Step::ScatteredEgg);
    const Vector3 target = Line()->target();
    EXPECT_FLOAT_EQ(target.x, egg->transform()->position().x);
    EXPECT_FLOAT_EQ(target.z, egg->transform()->position().z);
    EXPECT_FLOAT_EQ(target.y, PlayerAt().y) << "sent at the player's height";

    // Picked up from the side, out of the line's reach: the goal is reached all the same.
    egg->gameObject()->SetActive(false);
    Object::Destroy(egg->gameObject());
    ASSERT_TRUE(RunUntil([&] { return tutorial.step() == Step::Done; }, 5));
    EXPECT_FALSE(Line()->isGuiding());
    EXPECT_FALSE(pets->isWaitingForFirstGoldCollect);
    EXPECT_EQ(FirstRunTutorial::StoredStage(), Stage::Done);
    EXPECT_FALSE(tutorial.isRunning());
}

TEST_F(FirstRunTutorialTest, WithNoScatteredEggLeftTheScriptGoesOnToItsEnd) {
    game::PetManager* pets = LoadAt(Stage::ScatteredEgg);
    while (game::LootableController* egg = FirstRunTutorial::ScatteredEggToFind())
        Object::DestroyImmediate(egg->gameObject());
    FirstRunTutorial tutorial;
    pets->StartCoroutine(tutorial.Resume(*pets));
    ASSERT_TRUE(RunUntil([&] { return tutorial.step() == Step::Done; }, 5));
    EXPECT_FALSE(Line()->isGuiding());
    EXPECT_FALSE(Guide()->IsOnboardingActive());
}

// The storage screen closed without equipping: no pointer at the back button of a closed screen, no
// gold to wait for without a pet at work; the script goes on to the reward egg.
TEST_F(FirstRunTutorialTest, ClosingTheStorageWithoutEquippingLeadsOnToTheRewardEgg) {
    ASSERT_TRUE(PastTheWelcome());
    game::PetManager* pets = game::PetManager::instance();

    game::OnboardingManager* guide = Guide();
    ASSERT_TRUE(RunUntil([&] { return guide->isWaitingForStep(); }, 5));
    EXPECT_EQ(guide->focusName(), "PetControlButton");
    Storage()->ToggleUI(true);
    ASSERT_TRUE(RunUntil([&] { return guide->isWaitingForStep() && guide->focusName() != "PetControlButton"; }, 5));
    EXPECT_EQ(guide->currentFocus().message, "TAP TO ASSIGN OUR FIRST PET");
    Storage()->ToggleUI(false);

    bool pointedBack = false;
    ASSERT_TRUE(RunUntil([&] {
        pointedBack = pointedBack || guide->focusName() == "StorageBackButton";
        return Line()->isGuiding();
    }, 10));
    EXPECT_FALSE(pointedBack);
    EXPECT_FALSE(guide->IsOnboardingActive());
    EXPECT_EQ(FirstRunTutorial::StoredStage(), Stage::RewardEgg);
    EXPECT_EQ(pets->TotalActivePetsCount(), 0);
}

TEST_F(FirstRunTutorialTest, TheFusingTutorialWaitsForOtherGuidanceThenRunsItsEightSteps) {
    game::PetManager* pets = LoadAt(Stage::Done);
    auto record = std::make_shared<game::StoredPetData>();
    record->petTier = game::PetTier::Common;
    record->isUnlocked = true;
    record->petAmount = 7;
    game::DataManager::instance()->GetPetData()->push_back(record);

    bool otherGuidance = true;
    const game::TutorialsDef content;  // the texts' defaults
    game::FusePetsTutorial fuse({{"OPEN", "PetControlButton", "PetStoragePanel"}, {"FUSE TAB", "FuseTab", "FuseView"},
                                 {"GONE", "NoSuchControl", ""}},
                                content.selectPet, content.fusePets, [&] { return otherGuidance; });
    LogCapture log;
    pets->StartCoroutine(fuse.Run(*pets));
    Frames(240);
    EXPECT_FALSE(Guide()->IsOnboardingActive()) << "not while another tutorial guides";
    otherGuidance = false;
    ASSERT_TRUE(RunUntil([&] { return Guide()->IsOnboardingActive(); }, 3));
    EXPECT_TRUE(log.Contains("[TUTORIAL] FUSE PETS TOTAL STEPS: 8"));
    EXPECT_TRUE(log.Contains("NoSuchControl"));
    EXPECT_EQ(Guide()->mode(), game::OnboardingManager::Mode::Sequence);
    EXPECT_TRUE(pets->isWaitingForFirstPetFuse);
    ASSERT_TRUE(RunUntil([&] { return Guide()->isWaitingForStep(); }, 3));
    EXPECT_EQ(Guide()->focusName(), "PetControlButton");
}

}  // namespace

namespace {

// Five Rare pets and two Common ones: the Commons can never be fused, so the cells pointed at are
// the Rare ones (pointing at two Commons would leave the guide waiting on a fuse that cannot happen).
TEST_F(FirstRunTutorialTest, TheFusingTutorialPointsAtTheCellsOfTheTierThatCanFuse) {
    game::PetManager* pets = LoadAt(Stage::Done);
    const auto add = [](game::PetTier tier, int32_t amount) {
        auto r = std::make_shared<game::StoredPetData>();
        r->petTier = tier;
        r->isUnlocked = true;
        r->petAmount = amount;
        game::DataManager::instance()->GetPetData()->push_back(r);
    };
    add(game::PetTier::Common, 2);
    add(game::PetTier::Rare, 5);
    game::FusePetsTutorial fuse({}, "SELECT PET", "FUSE PETS!");
    LogCapture log;
    pets->StartCoroutine(fuse.Run(*pets));
    ASSERT_TRUE(RunUntil([&] { return Guide()->isWaitingForStep(); }, 5));
    EXPECT_TRUE(log.Contains("[TUTORIAL] FUSE PETS TOTAL STEPS: 6"));
    EXPECT_EQ(Guide()->focusName(), "PetCell.Rare.0");
    EXPECT_EQ(Guide()->currentFocus().message, "SELECT PET");
}

}  // namespace

// A quick player opens the screen, puts the free pet to work and closes the screen within the pause
// between two pointers: the guide does not ask for the screen again, it goes on to the gold.
TEST_F(FirstRunTutorialTest, APetPutToWorkBetweenTwoPointersEndsTheStorageSteps) {
    ASSERT_TRUE(PastTheWelcome());
    game::PetManager* pets = game::PetManager::instance();

    game::OnboardingManager* guide = Guide();
    ASSERT_TRUE(RunUntil([&] { return guide->isWaitingForStep(); }, 5));
    ASSERT_EQ(guide->focusName(), "PetControlButton");
    Storage()->ToggleUI(true);  // reported: the pointer goes
    Frames(2);
    pets->EquipPet(pets->GetBasePetModel(game::PetTier::Common, 0));
    Storage()->ToggleUI(false);

    bool askedAgain = false;
    ASSERT_TRUE(RunUntil([&] {
        askedAgain = askedAgain || (guide->isWaitingForStep() && guide->focusName() == "PetControlButton");
        return FirstRunTutorial::StoredStage() >= Stage::Gold;
    }, 10));
    EXPECT_FALSE(askedAgain);
    EXPECT_EQ(pets->TotalActivePetsCount(), 1);
}

// The gold step, with crystals no pet can break so that every pickup is one the test drops itself.
class FirstRunGoldTest : public FirstRunTutorialTest {
protected:
    // A returning player at the gold step with the free pet at work, the camera on the pet.
    game::PetManager* AtTheGoldStep() {
        CopyContent();
        Edit("crystals.json", [](nlohmann::json& j) {
            for (auto& k : j["kinds"]) k["baseHP"] = 1000000000;
        });
        Edit("world.json", [](nlohmann::json& j) {
            for (auto& sec : j["sections"]) sec.erase("baseHP");
        });
        game::PetManager* pets = LoadAt(Stage::Gold);
        auto record = std::make_shared<game::StoredPetData>();
        record->petTier = game::PetTier::Common;
        record->isUnlocked = true;
        record->petAmount = 1;
        game::DataManager::instance()->GetPetData()->push_back(record);
        pets->EquipPet(pets->GetBasePetModel(game::PetTier::Common, 0));
        Frames(10);
        pets->StartCoroutine(tutorial.Resume(*pets));
        EXPECT_TRUE(RunUntil([&] { return tutorial.step() == Step::WatchPet; }, 5));
        return pets;
    }
    static game::GoldManager* Gold() { return SceneManager::FindObjectOfType<game::GoldManager>(); }
    // A pickup out of its pool at the player's position plus `offset`.
    static game::DroppedGoldController* Drop(Vector3 offset) {
        game::GoldModel* m = Gold()->GetGoldModel(game::GoldType::Coin);
        if (!m) return nullptr;
        m->droppedGoldController->SpawnItem(PlayerAt() + offset);
        return m->droppedGoldController.get();
    }
    // Taken by the magnet: moved onto the player, it flies in and is paid.
    static void Take(game::DroppedGoldController* pickup) { pickup->transform()->setPosition(PlayerAt()); }
    static bool LineAt(const game::DroppedGoldController* pickup) {
        const Vector3 t = Line()->target(), p = pickup->transform()->position();
        return Line()->isGuiding() && std::hypot(t.x - p.x, t.z - p.z) < 0.5f;
    }
    // The gold hint is showing over the player.
    bool Hinted() const {
        const game::PlayerGuidanceController* bubble = game::PlayerCharacterController::instance()->playerGuidanceController();
        return bubble && bubble->isShowing() && bubble->guidanceTMP() &&
               bubble->guidanceTMP()->text() == game::PlayerGuidanceController::FormatGuidanceText(tutorial.texts().collectGold);
    }

    FirstRunTutorial tutorial{game::TutorialsDef{}.firstRun};
};

// Gold collected while the camera shows the pet, and a pickup the magnet took just before the hint
// that lands after it, answer nothing: with nothing left on the ground the hint stays up without a
// line, and the next drop is what the line leads to and what ends the step.
TEST_F(FirstRunGoldTest, GoldTakenBeforeTheHintDoesNotEndTheStepAndTheLineWaitsForTheNextDrop) {
    game::PetManager* pets = AtTheGoldStep();
    game::GoldManager* gold = Gold();
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(Drop({0, 0, 0}), nullptr);
    ASSERT_TRUE(RunUntil([&] { return gold->collectedCount() == 1; }, 2));
    Frames(200);  // the camera is back on the player about five seconds after it went to the pet

    // Taken by the magnet just before the hint, on a slow flight that lands after it.
    game::DroppedGoldController* flying = gold->GetGoldModel(game::GoldType::Coin)->droppedGoldController.get();
    flying->autoCollectAnimationSpeed = 0.5f;
    flying->SpawnItem(PlayerAt() + Vector3(2.0f, 0, 0));  // inside the magnet's reach
    Frames(2);
    ASSERT_FALSE(flying->canCollect());
    ASSERT_TRUE(RunUntil([&] { return tutorial.step() != Step::WatchPet; }, 6));
    ASSERT_TRUE(flying->gameObject()->activeSelf()) << "still on its way when the hint goes up";
    EXPECT_EQ(tutorial.step(), Step::WaitForGold);
    EXPECT_TRUE(Hinted());

    ASSERT_TRUE(RunUntil([&] { return gold->collectedCount() == 2; }, 5));
    Frames(60);
    EXPECT_EQ(tutorial.step(), Step::WaitForGold);
    EXPECT_TRUE(Hinted()) << "the hint waits for the next drop";
    EXPECT_FALSE(Line()->isGuiding()) << "no line to an empty spot";
    EXPECT_EQ(FirstRunTutorial::StoredStage(), Stage::Gold);

    game::DroppedGoldController* next = Drop({0, 0, 9});
    ASSERT_TRUE(RunUntil([&] { return tutorial.step() == Step::Gold; }, 1));
    EXPECT_TRUE(LineAt(next)) << "led to where it landed";
    EXPECT_TRUE(pets->isWaitingForFirstGoldCollect);
    Take(next);
    ASSERT_TRUE(RunUntil([&] { return FirstRunTutorial::StoredStage() == Stage::RewardEgg; }, 3));
    EXPECT_EQ(gold->collectedCount(), 3);
}

// The line always ends at a pickup that is there: the nearest one, then the next nearest once the
// first has gone back to its pool uncollected; the magnet taking the target ends the step.
TEST_F(FirstRunGoldTest, TheLineMovesOnToTheNearestPickupLeftAndTheTargetTakenEndsTheStep) {
    AtTheGoldStep();
    game::DroppedGoldController* far = Drop({-6, 0, -12});  // lands 11 to 16 away
    game::DroppedGoldController* near = Drop({4, 0, 5});     // lands 4 to 9 away
    ASSERT_TRUE(far && near);
    ASSERT_TRUE(RunUntil([&] { return tutorial.step() == Step::Gold; }, 7));
    Frames(60);
    EXPECT_TRUE(LineAt(near));

    near->gameObject()->SetActive(false);  // gone without being collected
    ASSERT_TRUE(RunUntil([&] { return LineAt(far); }, 1));
    EXPECT_EQ(tutorial.step(), Step::Gold);
    EXPECT_EQ(Gold()->collectedCount(), 0);

    // The player walks another way and the magnet sweeps the target up on the way.
    Drop({6, 0, 12});
    Take(far);
    ASSERT_TRUE(RunUntil([&] { return FirstRunTutorial::StoredStage() == Stage::RewardEgg; }, 3));
    EXPECT_EQ(Gold()->collectedCount(), 1);
    EXPECT_NE(tutorial.step(), Step::Gold);
    EXPECT_FALSE(LineAt(far));
}
