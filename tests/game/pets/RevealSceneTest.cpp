// The reveal in the whole game scene: a hatched egg opens it through the roster, the hatching
// animation's own end event shows the pet on the stage, its texts fit on portrait phones, the
// harness's continue button closes it, and the dump follows along.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/TextWritingEffect.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetRevealStage.h"
#include "game/pets/PetUnlockedSceneController.h"
#include "game/progress/DataManager.h"
#include "game/progress/MoneyManager.h"
#include "game/progress/UpgradesManager.h"
#include "game/scenes/GameSceneBuilder.h"
#include "game/session/StateDump.h"
#include "game/ui/HapticsManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/SettingsPanelController.h"
#include "tests/game/scenes/GameSceneTestSupport.h"

using namespace engine;
using game::PetTier;

namespace {

class RevealSceneTest : public game::testing::GameSceneWorldTest {
protected:
    void SetUp() override {
        GameSceneWorldTest::SetUp();
        savedWidth = Screen::width();
        savedHeight = Screen::height();
        LoadGame(false);
        Frames(30);  // the roster is read after 0.1 s
        std::vector<game::PetUnlockedSceneController*> reveals;  // its root is hidden while closed
        SceneManager::FindObjectsOfType(reveals, true);
        reveal = reveals.empty() ? nullptr : reveals.front();
    }
    void TearDown() override {
        Screen::SetSize(savedWidth, savedHeight);
        GameSceneWorldTest::TearDown();
    }
    static nlohmann::json Reveal() { return game::StateDump::Build()["reveal"]; }

    // The label's text fits its box at a readable size, on the screen.
    static void ExpectFits(ui::Text* label) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->gameObject()->name() + " '" + label->text() + "'");
        const ui::TextLayout& L = label->layout();
        const Vector2 box = label->rectTransform()->size();
        EXPECT_FALSE(L.overflow);
        EXPECT_LE(L.width, box.x + 0.5f);
        EXPECT_GE(L.fontSize, 36.0f);
        const Rect r = label->rectTransform()->screenRect();
        EXPECT_GE(r.x, -0.5f);
        EXPECT_LE(r.xMax(), static_cast<float>(Screen::width()) + 0.5f);
    }

    game::PetUnlockedSceneController* reveal = nullptr;
    int savedWidth = 0, savedHeight = 0;
};

TEST_F(RevealSceneTest, AHatchedEggIsRevealedAndTheContinueButtonClosesIt) {
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(Reveal(), (nlohmann::json{{"open", false}, {"tier", ""}, {"index", -1}, {"name", ""}}));
    game::PetManager* pets = game::PetManager::instance();
    ASSERT_EQ(game::PetManager::isTemporaryInstance(), false);
    ASSERT_EQ(pets->petUnlockedSceneController(), reveal);

    for (const Vector2 window : {Vector2{540, 960}, Vector2{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
        Screen::SetSize(static_cast<int>(window.x), static_cast<int>(window.y));
        pets->HatchPurchasedEgg(PetTier::Legendary, false);
        Frames(2);
        ASSERT_TRUE(reveal->isActive());
        const nlohmann::json open = Reveal();
        EXPECT_EQ(open["open"], true);
        EXPECT_EQ(open["tier"], "Legendary");
        ASSERT_NE(reveal->shownKind(), nullptr);
        EXPECT_EQ(open["name"], reveal->shownKind()->petName);
        EXPECT_EQ(open["index"], reveal->shownKind()->petIndex);
        EXPECT_TRUE(reveal->isTransitioning());
        // The stage shows the egg of the tier hatching, and the label over it.
        auto* stage = reveal->worldStage()->GetComponent<game::PetRevealStage>();
        ASSERT_NE(stage, nullptr);
        EXPECT_TRUE(stage->egg()->activeInHierarchy());
        EXPECT_TRUE(stage->stageCamera()->isActiveAndEnabled());
        Frames(1);
        EXPECT_NE(SceneManager::Find("HatchingLabel"), nullptr);

        // Continue is hidden with the pet information until the egg has hatched.
        std::string why;
        EXPECT_FALSE(ui::EventSystem::Tap("RevealContinueButton", why));
        Frames(150);  // the hatch plays and raises its end event
        ASSERT_FALSE(reveal->isTransitioning());
        EXPECT_FALSE(stage->egg()->activeInHierarchy());
        EXPECT_EQ(SceneManager::Find("HatchingLabel"), nullptr);
        ASSERT_NE(reveal->shownPet(), nullptr);
        EXPECT_TRUE(reveal->shownPet()->activeInHierarchy());
        EXPECT_EQ(reveal->petTierTMP()->text(), "LEGENDARY");
        EXPECT_EQ(reveal->petTierTMP()->color(), game::MenuManager::instance()->GetRarityUIConfig(PetTier::Legendary).textColor);
        ExpectFits(reveal->petNameTMP());
        ExpectFits(reveal->petTierTMP());

        EXPECT_TRUE(ui::EventSystem::Tap("RevealContinueButton", why)) << why;
        Frames(2);
        EXPECT_FALSE(reveal->isActive());
        EXPECT_FALSE(stage->stageCamera()->isActiveAndEnabled());
        EXPECT_EQ(Reveal()["open"], false);
        Frames(3);  // the hatch's own save and bookkeeping
    }
}

}  // namespace
