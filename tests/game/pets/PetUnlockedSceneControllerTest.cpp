#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pets/EggHatchedAnimEvent.h"
#include "game/pets/PetUnlockedSceneController.h"
#include "game/ui/MenuManager.h"
#include "tests/game/core/CoreTestSupport.h"

using namespace engine;
using game::EggHatchedAnimEvent;
using game::MenuManager;
using game::PetUnlockedSceneController;

namespace {

// The reveal as the scene builds it: a hidden root with the transition, the pet stage (spawn point)
// and the pet information, and the hatching animation's end event wired back to the controller.
class RevealTest : public game::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameObject* rootObj = GameObject::Create("Reveal");
        reveal = rootObj->AddComponent<PetUnlockedSceneController>();
        transition = GameObject::Create("Transition", rootObj->transform());
        egg = transition->AddComponent<ui::Image>();
        animEnd = transition->AddComponent<EggHatchedAnimEvent>();
        animEnd->setPetUnlockedSceneController(reveal);
        stage = GameObject::Create("Stage", rootObj->transform());
        spawn = GameObject::Create("SpawnPoint", stage->transform());
        info = GameObject::Create("Info", rootObj->transform());
        newIndicator = GameObject::Create("New", info->transform());
        reveal->setPetSpawnPointTr(spawn->transform());
        reveal->setEggTransitionHolder(transition);
        reveal->setEggHatchingImg(egg);
        reveal->setPetUnlockedHolder(stage);
        reveal->setPetInfoHolder(info);
        reveal->setNewPetIndicatorHolder(newIndicator);
        rootObj->SetActive(false);
        MenuManager::onFullScreenUIStateChanged.Add(this, [this](bool open) { fullScreen.push_back(open); });
    }
    GameObject* root() const { return reveal->gameObject(); }
    void HatchEnds() { animEnd->OnAnimationTransitionEnded(); }

    PetUnlockedSceneController* reveal = nullptr;
    EggHatchedAnimEvent* animEnd = nullptr;
    GameObject *transition = nullptr, *stage = nullptr, *spawn = nullptr, *info = nullptr, *newIndicator = nullptr;
    ui::Image* egg = nullptr;
    std::vector<bool> fullScreen;
};

TEST_F(RevealTest, OpensInTheTransitionAndClosesAfterContinue) {
    reveal->PetUnlocked(nullptr, nullptr, true, false);
    EXPECT_TRUE(reveal->isActive());
    EXPECT_TRUE(root()->activeSelf());
    EXPECT_TRUE(transition->activeSelf());
    EXPECT_FALSE(stage->activeSelf());
    EXPECT_FALSE(info->activeSelf());
    EXPECT_TRUE(newIndicator->activeSelf());
    EXPECT_EQ(fullScreen, std::vector<bool>{true});

    Frames(3);
    EXPECT_TRUE(reveal->isActive());
    HatchEnds();
    EXPECT_FALSE(transition->activeSelf());
    EXPECT_TRUE(stage->activeSelf());
    EXPECT_TRUE(info->activeSelf());
    Frames(3);
    EXPECT_TRUE(reveal->isActive());

    reveal->OnContinueButtonCallback();
    Frames(2);
    EXPECT_FALSE(reveal->isActive());
    EXPECT_FALSE(reveal->IsUnlockingActive());
    EXPECT_FALSE(root()->activeSelf());
    EXPECT_EQ(fullScreen, (std::vector<bool>{true, false}));
}

TEST_F(RevealTest, ASecondRequestWhileOpenIsDropped) {
    reveal->PetUnlocked(nullptr, nullptr, false, false);
    EXPECT_FALSE(newIndicator->activeSelf());
    Frames(2);
    HatchEnds();
    reveal->PetUnlocked(nullptr, nullptr, true, false);
    // Still showing the first one: no new transition, no indicator, no second notification.
    EXPECT_FALSE(transition->activeSelf());
    EXPECT_FALSE(newIndicator->activeSelf());
    EXPECT_EQ(fullScreen, std::vector<bool>{true});
}

}  // namespace
