#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/BasePetController.h"
#include "game/pets/EggHatchedAnimEvent.h"
#include "game/pets/PetModel.h"
#include "game/pets/PetScreens.h"
#include "game/pets/PetUnlockedSceneController.h"
#include "game/ui/MenuManager.h"
#include "tests/game/core/CoreTestSupport.h"

using namespace engine;
using game::EggHatchedAnimEvent;
using game::MenuManager;
using game::PetModel;
using game::PetStorageScreen;
using game::PetTier;
using game::PetUnlockedSceneController;
using game::RarityUIConfig;

namespace {

// Records what the reveal asks of the pet storage screen.
struct StorageScreenSpy : PetStorageScreen {
    std::vector<bool> toggles;
    void ToggleAlertState(bool) override {}
    void ToggleUI(bool show) override { toggles.push_back(show); }
};

const Color kLegendaryGold = Color::Hex(0xFFB22E);

// The reveal as the scene builds it: a hidden interface root with the pet information, a world stage
// of its own holding the transition and the pet stage with its spawn point, and the hatching
// animation's end event wired back to the controller.
class RevealTest : public game::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameObject::Create("Menu")->AddComponent<MenuManager>()->setRarityUIConfigs(
            {{PetTier::Common, Color::Hex(0xE8E8E8)}, {PetTier::Legendary, kLegendaryGold}});
        GameObject* rootObj = GameObject::Create("Reveal");
        reveal = rootObj->AddComponent<PetUnlockedSceneController>();
        world = GameObject::Create("World");
        transition = GameObject::Create("Transition", world->transform());
        egg = transition->AddComponent<ui::Image>();
        animEnd = transition->AddComponent<EggHatchedAnimEvent>();
        animEnd->setPetUnlockedSceneController(reveal);
        info = GameObject::Create("Info", rootObj->transform());
        newIndicator = GameObject::Create("New", info->transform());
        name = GameObject::Create("Name", info->transform())->AddComponent<ui::Text>();
        tier = GameObject::Create("Tier", info->transform())->AddComponent<ui::Text>();
        stage = GameObject::Create("Stage", world->transform());
        spawn = GameObject::Create("SpawnPoint", stage->transform());
        spawn->transform()->setPosition({0, 0, -4000});
        reveal->setWorldStage(world);
        reveal->setPetSpawnPointTr(spawn->transform());
        reveal->setEggTransitionHolder(transition);
        reveal->setEggHatchingImg(egg);
        reveal->setPetUnlockedHolder(stage);
        reveal->setPetInfoHolder(info);
        reveal->setNewPetIndicatorHolder(newIndicator);
        reveal->setPetNameTMP(name);
        reveal->setPetTierTMP(tier);
        rootObj->SetActive(false);
        world->SetActive(false);
        MenuManager::onFullScreenUIStateChanged.Add(this, [this](bool open) { fullScreen.push_back(open); });
    }
    void TearDown() override {
        PetStorageScreen::Unregister(&storage);
        WorldTest::TearDown();
    }

    // A kind whose template is a pet as the roster makes them: agent, behaviour, body.
    static std::shared_ptr<PetModel> Kind(const char* petName, PetTier petTier, float scale = 1.0f) {
        auto kind = std::make_shared<PetModel>();
        kind->petName = petName;
        kind->petTier = petTier;
        kind->petHatchedScaleMultiplier = scale;
        auto prefab = std::make_shared<Prefab>();
        prefab->name = petName;
        prefab->build = [](GameObject& root) {
            root.AddComponent<NavMeshAgent>();
            root.AddComponent<game::BasePetController>();
            root.AddComponent<Rigidbody>();
            GameObject::Create("Body", root.transform());
        };
        kind->prefab = prefab;
        return kind;
    }

    GameObject* root() const { return reveal->gameObject(); }
    void Open(std::shared_ptr<PetModel> kind, bool isNew = true, bool reactivate = false) {
        reveal->PetUnlocked(std::move(kind), nullptr, isNew, reactivate);
    }
    void HatchEnds() { animEnd->OnAnimationTransitionEnded(); }

    PetUnlockedSceneController* reveal = nullptr;
    EggHatchedAnimEvent* animEnd = nullptr;
    GameObject *world = nullptr, *transition = nullptr, *stage = nullptr, *spawn = nullptr, *info = nullptr, *newIndicator = nullptr;
    ui::Image* egg = nullptr;
    ui::Text *name = nullptr, *tier = nullptr;
    std::vector<bool> fullScreen;
    StorageScreenSpy storage;
};

TEST_F(RevealTest, RunsFromTheTransitionThroughThePetToClosed) {
    Open(Kind("Pebble", PetTier::Common), true);
    EXPECT_TRUE(reveal->isActive());
    EXPECT_TRUE(root()->activeSelf());
    EXPECT_TRUE(world->activeSelf());
    EXPECT_TRUE(transition->activeInHierarchy());
    EXPECT_FALSE(stage->activeSelf());
    EXPECT_FALSE(info->activeSelf());
    EXPECT_TRUE(newIndicator->activeSelf());
    EXPECT_EQ(fullScreen, std::vector<bool>{true});
    ASSERT_NE(reveal->shownPet(), nullptr);
    EXPECT_EQ(reveal->shownPet()->transform()->parent(), spawn->transform());
    EXPECT_EQ(name->text(), "Pebble");

    Frames(3);
    EXPECT_TRUE(transition->activeSelf());  // waits for the hatch's end
    HatchEnds();
    EXPECT_FALSE(transition->activeSelf());
    EXPECT_TRUE(stage->activeSelf());
    EXPECT_TRUE(info->activeSelf());
    Frames(3);
    EXPECT_TRUE(reveal->isActive());  // waits for continue

    Ref<GameObject> pet(reveal->shownPet());
    reveal->OnContinueButtonCallback();
    Frames(2);
    EXPECT_FALSE(reveal->isActive());
    EXPECT_FALSE(reveal->IsUnlockingActive());
    EXPECT_FALSE(root()->activeSelf());
    EXPECT_FALSE(world->activeSelf());
    EXPECT_FALSE(pet) << "the shown copy is destroyed";
    EXPECT_EQ(fullScreen, (std::vector<bool>{true, false}));
}

TEST_F(RevealTest, ALegendaryKindStandsAtItsRevealScaleUnderItsTierInTheTierColour) {
    Open(Kind("Sunmane", PetTier::Legendary, 1.5f));
    GameObject* pet = reveal->shownPet();
    ASSERT_NE(pet, nullptr);
    const Transform* t = pet->transform();
    EXPECT_EQ(t->localPosition(), Vector3::zero());
    EXPECT_EQ(t->localRotation(), Quaternion::identity());
    EXPECT_EQ(t->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(tier->text(), "LEGENDARY");
    EXPECT_EQ(tier->color(), kLegendaryGold);
    EXPECT_EQ(name->text(), "Sunmane");
}

TEST_F(RevealTest, TierLabelsAreTheTierNamesInCapitals) {
    const std::pair<PetTier, const char*> cases[] = {
        {PetTier::Common, "COMMON"}, {PetTier::Rare, "RARE"}, {PetTier::Epic, "EPIC"}, {PetTier::Legendary, "LEGENDARY"}};
    for (const auto& [t, text] : cases) EXPECT_EQ(PetUnlockedSceneController::TierTitle(t), text);
}

// The shown copy is only a picture of the pet: its agent must not pull it onto the navmesh, its
// behaviour must not hunt, its body must not fall.
TEST_F(RevealTest, TheShownCopyDoesNotNavigateHuntOrFall) {
    Open(Kind("Pebble", PetTier::Common));
    GameObject* pet = reveal->shownPet();
    ASSERT_NE(pet, nullptr);
    EXPECT_FALSE(pet->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_FALSE(pet->GetComponent<game::BasePetController>()->enabled());
    EXPECT_TRUE(pet->GetComponent<Rigidbody>()->isKinematic());
    HatchEnds();
    Frames(10);
    EXPECT_FALSE(pet->GetComponent<NavMeshAgent>()->isActiveAndEnabled());
    EXPECT_EQ(pet->transform()->position(), spawn->transform()->position());
}

// Only a reveal asked to reopen the storage screen (a fuse's) does so, after continue.
TEST_F(RevealTest, OnlyAFusesRevealReopensTheStorageScreen) {
    PetStorageScreen::Register(&storage);
    for (bool reactivate : {false, true}) {
        SCOPED_TRACE(reactivate ? "fuse" : "hatch");
        storage.toggles.clear();
        Open(Kind("Pebble", PetTier::Common), false, reactivate);
        HatchEnds();
        Frames(2);
        EXPECT_TRUE(storage.toggles.empty());
        reveal->OnContinueButtonCallback();
        Frames(2);
        EXPECT_FALSE(reveal->isActive());
        EXPECT_EQ(storage.toggles, reactivate ? std::vector<bool>{true} : std::vector<bool>{});
    }
    // Without a storage screen the call is skipped.
    PetStorageScreen::Unregister(&storage);
    Open(Kind("Pebble", PetTier::Common), false, true);
    HatchEnds();
    reveal->OnContinueButtonCallback();
    Frames(2);
    EXPECT_FALSE(reveal->isActive());
}

TEST_F(RevealTest, ContinueDuringTheTransitionClosesAsSoonAsItEnds) {
    Open(Kind("Pebble", PetTier::Common));
    Frames(2);
    reveal->OnContinueButtonCallback();
    Frames(5);
    EXPECT_TRUE(reveal->isActive());
    EXPECT_TRUE(transition->activeSelf());
    HatchEnds();
    Frames(2);
    EXPECT_FALSE(reveal->isActive());
    EXPECT_FALSE(root()->activeSelf());
}

// A hatch whose end event never comes would leave the reveal in its transition for good, its
// continue button hidden: the reveal gives up on it and shows the pet.
TEST_F(RevealTest, AHatchThatNeverEndsIsGivenUpOnAndThePetShown) {
    LogCapture log;
    Open(Kind("Pebble", PetTier::Common));
    const int frames = static_cast<int>(PetUnlockedSceneController::kTransitionTimeout * 60.0f);
    Frames(frames - 10);
    EXPECT_TRUE(transition->activeSelf());
    Frames(20);
    EXPECT_FALSE(transition->activeSelf());
    EXPECT_TRUE(info->activeSelf());
    EXPECT_TRUE(log.Contains("hatching animation did not end"));
    reveal->OnContinueButtonCallback();
    Frames(2);
    EXPECT_FALSE(reveal->isActive());
}

TEST_F(RevealTest, ASecondRequestWhileOpenIsDropped) {
    auto first = Kind("Pebble", PetTier::Common);
    Open(first, false);
    Frames(2);
    HatchEnds();
    Open(Kind("Sunmane", PetTier::Legendary), true);
    EXPECT_EQ(reveal->shownKind(), first);
    EXPECT_EQ(name->text(), "Pebble");
    EXPECT_FALSE(transition->activeSelf());
    EXPECT_FALSE(newIndicator->activeSelf());
    EXPECT_EQ(fullScreen, std::vector<bool>{true});
}

// Continue only asks the reveal to close; the reveal reads as open until its routine has removed
// the pet and hidden the root. A request made in the frame of the press is dropped cleanly instead
// of being accepted and then torn down with the old reveal, and the next one opens whole.
TEST_F(RevealTest, ARequestInTheFrameOfContinueIsDroppedAndTheNextOneOpensWhole) {
    Open(Kind("Pebble", PetTier::Common));
    HatchEnds();
    Frames(2);
    reveal->OnContinueButtonCallback();
    EXPECT_TRUE(reveal->isActive());
    Open(Kind("Sunmane", PetTier::Legendary));
    EXPECT_EQ(name->text(), "Pebble");
    Frames(2);
    EXPECT_FALSE(reveal->isActive());
    EXPECT_FALSE(root()->activeSelf());
    EXPECT_EQ(fullScreen, (std::vector<bool>{true, false}));

    Open(Kind("Sunmane", PetTier::Legendary));
    Frames(2);
    EXPECT_TRUE(reveal->isActive());
    EXPECT_TRUE(root()->activeSelf());
    EXPECT_TRUE(transition->activeSelf());
    ASSERT_NE(reveal->shownPet(), nullptr);
    EXPECT_EQ(name->text(), "Sunmane");
    HatchEnds();
    reveal->OnContinueButtonCallback();
    Frames(2);
    EXPECT_FALSE(reveal->isActive());
}

// A reveal whose root is hidden by something else mid-way (its routine ends with it) cleans up and
// reads as closed, so later reveals still open.
TEST_F(RevealTest, HiddenMidwayItClosesSoLaterRevealsStillOpen) {
    Open(Kind("Pebble", PetTier::Common));
    HatchEnds();
    Ref<GameObject> pet(reveal->shownPet());
    root()->SetActive(false);
    Frames(1);
    EXPECT_FALSE(reveal->isActive());
    EXPECT_FALSE(pet);
    EXPECT_FALSE(world->activeSelf());
    EXPECT_EQ(fullScreen, (std::vector<bool>{true, false}));
    Open(Kind("Sunmane", PetTier::Legendary));
    EXPECT_TRUE(reveal->isActive());
    EXPECT_EQ(name->text(), "Sunmane");
}

TEST_F(RevealTest, AKindWithoutATemplateStillShowsItsNameAndCloses) {
    auto kind = Kind("Ghost", PetTier::Common);
    kind->prefab = nullptr;
    Open(kind);
    EXPECT_EQ(reveal->shownPet(), nullptr);
    EXPECT_EQ(name->text(), "Ghost");
    HatchEnds();
    reveal->OnContinueButtonCallback();
    Frames(2);
    EXPECT_FALSE(reveal->isActive());
}

}  // namespace
