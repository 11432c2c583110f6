/*
 * Checks MenuManager's panel switching, level buttons, rarity colours, pop-up and shared
 * full-screen state against a small canvas built by hand. The fixture makes the menu, four plain
 * panel objects and a hidden pop-up, then listens to the static full-screen event and counts the
 * open and close notices. Tests call the menu or the pop-up and compare panel visibility, notice
 * counts and captured log errors. Those about levels also need a GameManager, which they create
 * themselves because the fixture has none. The full-screen state and its event belong to the
 * class, so they are reached without an instance and are shared by whatever interfaces report to
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PopUpPanelController.h"
#include "tests/game/core/CoreTestSupport.h"

// The purchase panels and the zones are built later; until their headers exist the test gives them
// the smallest bodies that can be wired, and the real classes take over as soon as they are there.
#if __has_include("game/ui/PurchaseEggPanelController.h")
#include "game/ui/PurchaseEggPanelController.h"
#else
namespace game { class PurchaseEggPanelController : public engine::Component {}; }
#endif
#if __has_include("game/ui/UpgradePanelController.h")
#include "game/ui/UpgradePanelController.h"
#else
namespace game { class UpgradePanelController : public engine::Component {}; }
#endif
#if __has_include("game/ui/BaseInteractableController.h")
#include "game/ui/BaseInteractableController.h"
#else
namespace game { class BaseInteractableController : public engine::Component {}; }
#endif

using namespace engine;
using game::GameManager;
using game::GameState;
using game::MenuManager;
using game::PanelType;
using game::PetTier;
using game::PopUpPanelController;
using game::RarityUIConfig;

namespace {

class MenuManagerTest : public game::testing::WorldTest {
protected:
    // The base set-up runs first, before any object is created. The pop-up is wired but gets no
    // labels or icon here; the test that checks written labels adds its own.
    void SetUp() override {
        WorldTest::SetUp();
        GameObject* root = GameObject::Create("Canvas");
        menu = root->AddComponent<MenuManager>();
        const char* names[4] = {"MenuPanel", "GamePlayPanel", "GameOverPanel", "GameFinishedPanel"};
        // The order here fixes which index each setter below receives and which letter Shown()
        // prints, so the names, the setters and the letters must change together.
        for (int i = 0; i < 4; ++i) panels[i] = GameObject::Create(names[i], root->transform());
        menu->setMenuPanel(panels[0]);
        menu->setGamePlayPanel(panels[1]);
        menu->setGameOverPanel(panels[2]);
        menu->setGameFinishedPanel(panels[3]);
        GameObject* popUpObj = GameObject::Create("PopUp", root->transform());
        popUp = popUpObj->AddComponent<PopUpPanelController>();
        // Hidden before the first test step, so a pop-up found active later was shown by
        // TogglePopUp.
        popUpObj->SetActive(false);
        menu->setPopUpPanelController(popUp);
        // Counts notices, not changes of state: two shows in a row add 2 to opened even though the
        // pop-up was already up.
        MenuManager::onFullScreenUIStateChanged.Add(this, [this](bool open) { (open ? opened : closed)++; });
    }
    // Which of Menu, GamePlay, GameOver, GameFinished are shown ("MPOF", '-' for hidden).
    std::string Shown() const {
        // Position i of the result belongs to panels[i]. With the game play panel alone active the
        // loop gives "-P--", and with all four active "MPOF".
        std::string out;
        const char letters[] = "MPOF";
        for (int i = 0; i < 4; ++i) out += panels[i]->activeSelf() ? letters[i] : '-';
        return out;
    }
    MenuManager* menu = nullptr;
    GameObject* panels[4] = {};
    PopUpPanelController* popUp = nullptr;
    int opened = 0, closed = 0;
};

}  // namespace

TEST_F(MenuManagerTest, IsANonPersistingSingleton) {
    EXPECT_EQ(MenuManager::instance(), menu);
    EXPECT_FALSE(MenuManager::persistOnSceneLoad);
    EXPECT_NE(menu->gameObject()->scene(), SceneManager::survivorsScene());
    LogCapture cap;
    // The refused component comes back as null, so a caller adding a second MenuManager must be
    // ready for no pointer at all. The capture has to exist before this line to catch the error.
    EXPECT_EQ(GameObject::Create("Second")->AddComponent<MenuManager>(), nullptr);
    EXPECT_TRUE(cap.Contains("Another instance of MenuManager is already exist! Destroying self...", LogLevel::Error));
}

TEST_F(MenuManagerTest, TogglePanelCases) {
    struct Case {
        PanelType type;
        bool show;
        const char* shown;
    };
    // Showing a panel hides the other three, while hiding one turns off that panel and leaves the
    // rest on. The last two rows cast 7 and -1 to the enum; they match no panel, so all four must
    // stay as they were.
    const Case cases[] = {
        {PanelType::GamePlay, true, "-P--"},      {PanelType::GamePlay, false, "M-OF"},
        {PanelType::Menu, true, "M---"},          {PanelType::GameOver, true, "--O-"},
        {PanelType::GameFinished, true, "---F"},  {PanelType::GameFinished, false, "MPO-"},
        {static_cast<PanelType>(7), true, "MPOF"}, {static_cast<PanelType>(-1), false, "MPOF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.show ? " show" : " hide"));
        // Each case starts with all panels on, otherwise the result of the row before would leak
        // into this one and a panel that was wrongly left alone could look correctly hidden.
        for (GameObject* p : panels) p->SetActive(true);
        menu->TogglePanel(c.type, c.show);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(MenuManagerTest, MissingPanelsAreSkipped) {
    menu->setGameOverPanel(nullptr);
    // The second way for a panel to be missing: the menu was given a real object that has since
    // been destroyed, whereas the game over panel was set to null.
    Object::DestroyImmediate(panels[3]);
    panels[3] = nullptr;
    menu->TogglePanel(PanelType::GameOver, true);
    menu->TogglePanel(PanelType::GameFinished, true);
    // Menu and game play started active, so finding them off shows that a missing target does not
    // stop the others from being hidden.
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_FALSE(panels[1]->activeSelf());
}

TEST_F(MenuManagerTest, PlayGameStartsPlay) {
    GameManager* gm = GameObject::Create("Game")->AddComponent<GameManager>();
    menu->PlayGame();
    EXPECT_EQ(gm->gameState(), GameState::Started);
    EXPECT_EQ(Shown(), "-P--");
}

TEST_F(MenuManagerTest, ReplayLevelDoesExactlyWhatNextLevelDoes) {
    int builds = 0;
    // The builder runs on each load of scene 1, so builds counts loads. The main scene id is the
    // scene's own index, which lets both buttons lead back to the same scene.
    SceneManager::RegisterScene(1, "Game", [&](Scene&) {
        ++builds;
        GameObject::Create("Game")->AddComponent<GameManager>()->setMainSceneId(1);
        GameObject::Create("Canvas")->AddComponent<MenuManager>();
    });
    SceneManager::LoadScene(1);
    // The second pass starts from the scene that the first pass loaded, so NextLevel and
    // ReplayLevel face the same conditions and must meet the same expectations.
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay);
        const int before = builds;
        // One frame takes the fresh GameManager to Started. Without it the NotStarted check after
        // the reload could not tell a new manager from the old one.
        Frames(1);
        // A Ref turns false once its object is destroyed, which is how the check below sees that
        // the old manager went away with its scene.
        Ref<GameManager> old = GameManager::instance();
        ASSERT_TRUE(old);
        EXPECT_EQ(old->gameState(), GameState::Started);
        // Looked up on each pass because the reload builds a new MenuManager; the fixture's menu
        // pointer is of no use here.
        MenuManager* current = MenuManager::instance();
        if (replay) current->ReplayLevel();
        else current->NextLevel();
        EXPECT_EQ(builds, before + 1);
        EXPECT_FALSE(old);
        EXPECT_EQ(SceneManager::GetSceneAt(0)->buildIndex(), 1);
        EXPECT_EQ(GameManager::instance()->gameState(), GameState::NotStarted);
    }
}

TEST_F(MenuManagerTest, RarityConfigFirstMatchOrTheFirstRow) {
    const Color red = Color::red(), blue = Color::blue(), green = Color::green();
    // Rare appears twice on purpose: the lookup must stop at the red row and never reach the green
    // one. Legendary has no row, so it gets row 0 whole, tier included, and the caller receives a
    // config marked Rare.
    menu->setRarityUIConfigs({{PetTier::Rare, red}, {PetTier::Epic, blue}, {PetTier::Rare, green}});
    EXPECT_EQ(menu->GetRarityUIConfig(PetTier::Epic).textColor, blue);
    EXPECT_EQ(menu->GetRarityUIConfig(PetTier::Rare).textColor, red);
    const RarityUIConfig missing = menu->GetRarityUIConfig(PetTier::Legendary);
    EXPECT_EQ(missing.petTier, PetTier::Rare);
    EXPECT_EQ(missing.textColor, red);

    // With no first row to fall back on, the lookup answers with white text and logs one error.
    menu->setRarityUIConfigs({});
    LogCapture cap;
    EXPECT_EQ(menu->GetRarityUIConfig(PetTier::Epic).textColor, Color::white());
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

TEST_F(MenuManagerTest, PetControlButtonTransform) {
    EXPECT_EQ(menu->GetPetControlButtonTr(), nullptr);
    GameObject* button = GameObject::Create("PetButton");
    menu->setPetControlButton(button);
    EXPECT_EQ(menu->GetPetControlButtonTr(), button->transform());
}

TEST_F(MenuManagerTest, EachShowTellsTrueAndEachCloseTellsFalse) {
    PopUpPanelController* shown = menu->TogglePopUp("Title", "Text");
    EXPECT_EQ(shown, popUp);
    EXPECT_TRUE(popUp->IsPopUpActive());
    EXPECT_EQ(popUp->buttonText(), "OK");
    EXPECT_EQ(menu->TogglePopUp("Again", "More", "Go"), popUp);
    EXPECT_EQ(popUp->title(), "Again");
    EXPECT_EQ(popUp->description(), "More");
    EXPECT_EQ(popUp->buttonText(), "Go");
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(closed, 0);
    popUp->DeactivatePopUp();
    EXPECT_FALSE(popUp->IsPopUpActive());
    EXPECT_EQ(closed, 1);
    // Closing a pop-up that is already hidden still sends a notice, so closed reaches 2.
    popUp->DeactivatePopUp();
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(opened, 2);
}

// Listeners hear the close while the panel is still up, and the open once it is.
TEST_F(MenuManagerTest, NotificationsBracketThePanelsVisibility) {
    std::string seen;
    MenuManager::onFullScreenUIStateChanged.Add(&seen, [&](bool open) {
        // Reads the pop-up's visibility from inside the callback, which records the order of the
        // two steps: the panel is activated before the open notice and deactivated after the close
        // notice.
        seen += std::string(open ? "open:" : "close:") + (popUp->IsPopUpActive() ? "up " : "down ");
    });
    menu->TogglePopUp("a", "b");
    popUp->DeactivatePopUp();
    EXPECT_EQ(seen, "open:up close:up ");
}

TEST_F(MenuManagerTest, TogglePopUpWithoutAPopUpLogsAndReturnsNull) {
    menu->setPopUpPanelController(nullptr);
    LogCapture cap;
    EXPECT_EQ(menu->TogglePopUp("a", "b"), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
    // The failed call must not announce an open, since no pop-up exists that could later send the
    // matching close.
    EXPECT_EQ(opened, 0);
}

TEST_F(MenuManagerTest, PopUpWritesItsLabelsAndShowsTheIconOnlyWithASprite) {
    GameObject* panel = popUp->gameObject();
    auto* title = ui::CreateUIObject("Title", panel->transform())->AddComponent<ui::Text>();
    auto* description = ui::CreateUIObject("Description", panel->transform())->AddComponent<ui::Text>();
    auto* button = ui::CreateUIObject("ButtonLabel", panel->transform())->AddComponent<ui::Text>();
    auto* icon = ui::CreateUIObject("Icon", panel->transform())->AddComponent<ui::Image>();
    popUp->setTitleTMP(title);
    popUp->setDescriptionTMP(description);
    popUp->setButtonTMP(button);
    popUp->setIconImg(icon);

    auto sprite = std::make_shared<ui::Sprite>();
    menu->TogglePopUp("Egg", "A new pet!", "Nice", sprite);
    EXPECT_EQ(title->text(), "Egg");
    EXPECT_EQ(description->text(), "A new pet!");
    EXPECT_EQ(button->text(), "Nice");
    EXPECT_EQ(icon->sprite(), sprite);
    EXPECT_TRUE(icon->gameObject()->activeSelf());

    // The second call passes neither button text nor sprite, so "Nice" and the icon from the first
    // call must not carry over.
    menu->TogglePopUp("Note", "Plain");
    EXPECT_EQ(button->text(), "OK");
    EXPECT_FALSE(icon->gameObject()->activeSelf());
}

// Each wired reference reads back as the object it was given, and as none once cleared or once its
// object is gone.
TEST_F(MenuManagerTest, UnwiredReferencesReadAsNone) {
    EXPECT_EQ(menu->floatingJoystick(), nullptr);
    EXPECT_EQ(menu->purchaseEggPanelController(), nullptr);
    EXPECT_EQ(menu->upgradePanelController(), nullptr);
    EXPECT_EQ(menu->currentInteractableZone(), nullptr);

    // One object carries all four components, so a single destroy at the end removes them
    // together.
    GameObject* holder = GameObject::Create("Wired");
    auto* stick = holder->AddComponent<FloatingJoystick>();
    auto* eggPanel = holder->AddComponent<game::PurchaseEggPanelController>();
    auto* upgradePanel = holder->AddComponent<game::UpgradePanelController>();
    auto* zone = holder->AddComponent<game::BaseInteractableController>();
    menu->setFloatingJoystick(stick);
    menu->setPurchaseEggPanelController(eggPanel);
    menu->setUpgradePanelController(upgradePanel);
    menu->setCurrentInteractableZone(zone);
    EXPECT_EQ(menu->floatingJoystick(), stick);
    EXPECT_EQ(menu->purchaseEggPanelController(), eggPanel);
    EXPECT_EQ(menu->upgradePanelController(), upgradePanel);
    EXPECT_EQ(menu->currentInteractableZone(), zone);

    menu->setPurchaseEggPanelController(nullptr);
    menu->setUpgradePanelController(nullptr);
    menu->setCurrentInteractableZone(nullptr);
    EXPECT_EQ(menu->purchaseEggPanelController(), nullptr);
    EXPECT_EQ(menu->upgradePanelController(), nullptr);
    EXPECT_EQ(menu->currentInteractableZone(), nullptr);

    // Wired again so that the destroy below meets a live reference. The joystick was never cleared
    // and serves the same purpose.
    menu->setCurrentInteractableZone(zone);
    Object::DestroyImmediate(holder);
    EXPECT_EQ(menu->floatingJoystick(), nullptr);
    EXPECT_EQ(menu->currentInteractableZone(), nullptr);
}

// Full-screen interfaces overlap: the state is open until the last one closes, whatever order the
// notices come in, and a pop-up shown twice is still closed by its one close.
TEST_F(MenuManagerTest, FullScreenStateStaysOpenUntilTheLastInterfaceCloses) {
    GameObject* storage = GameObject::Create("Storage");
    GameObject* reveal = GameObject::Create("Reveal");
    bool heardOpen = true;
    // Ignores the notice's argument and reads the shared state instead, so the test fails if
    // listeners are called before the state is updated.
    MenuManager::onFullScreenUIStateChanged.Add(&heardOpen, [&](bool) { heardOpen = MenuManager::IsFullScreenUIOpen(); });
    EXPECT_FALSE(MenuManager::IsFullScreenUIOpen());

    MenuManager::SetFullScreenUIState(storage, true);
    MenuManager::SetFullScreenUIState(reveal, true);  // a fuse opens the reveal ...
    MenuManager::SetFullScreenUIState(storage, false);  // ... then closes the storage screen
    EXPECT_TRUE(MenuManager::IsFullScreenUIOpen());
    EXPECT_TRUE(heardOpen) << "listeners reading the state on a close still see the reveal";
    // A plain counter would reach 0 here (1 + 1 - 1 - 1) and report closed while the reveal is
    // still up, so the state has to remember which interface is open.
    MenuManager::SetFullScreenUIState(storage, false);  // a stray second close changes nothing
    EXPECT_TRUE(MenuManager::IsFullScreenUIOpen());
    MenuManager::SetFullScreenUIState(reveal, false);
    EXPECT_FALSE(MenuManager::IsFullScreenUIOpen());
    EXPECT_FALSE(heardOpen);

    // Two shows by the same pop-up count as one open interface, which is why the single close
    // below is enough.
    menu->TogglePopUp("a", "b");
    menu->TogglePopUp("a", "b");
    EXPECT_TRUE(MenuManager::IsFullScreenUIOpen());
    popUp->DeactivatePopUp();
    EXPECT_FALSE(MenuManager::IsFullScreenUIOpen());

    // An interface destroyed while open (its scene unloaded) does not keep the state open.
    MenuManager::SetFullScreenUIState(reveal, true);
    // No close notice is sent for reveal; its destruction alone must release the state.
    Object::DestroyImmediate(reveal);
    EXPECT_FALSE(MenuManager::IsFullScreenUIOpen());
    // The event is static and the listener refers to a local variable, so it is taken off before
    // that variable goes out of scope.
    MenuManager::onFullScreenUIStateChanged.Remove(&heardOpen);
}
