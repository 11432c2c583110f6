// The game scene's interface on portrait phones of three shapes: every screen stays on the screen,
// its labels fit their boxes at a readable size, nothing overlaps, and the buttons the harness taps
// by name do what they say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/render/Texture.h"
#include "game/art/GameSprites.h"
#include "game/core/GameManager.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PopUpPanelController.h"
#include "game/ui/SettingsFactory.h"
#include "game/ui/SettingsPanelController.h"
#include "tests/game/core/CoreTestSupport.h"

using namespace engine;
using namespace engine::ui;
using game::GameManager;
using game::GameState;
using game::InterfaceBuilder;
using game::InterfaceHandles;
using game::MenuManager;
using game::PanelType;

namespace {

struct Window {
    int width, height;
};
const Window kWindows[] = {{1080, 1920}, {540, 960}, {1080, 2400}};

std::string Describe(const GameObject* go) {
    std::string path = go->name();
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

bool UnderButton(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<engine::ui::Button>()) return true;
    return false;
}

bool Overlap(const Rect& a, const Rect& b, float slack) {
    return a.x + slack < b.xMax() && b.x + slack < a.xMax() && a.y + slack < b.yMax() && b.y + slack < a.yMax();
}

GameObject* FindNamed(Transform* root, std::string_view name) {
    if (root->gameObject()->name() == name) return root->gameObject();
    for (Transform* c : root->children())
        if (GameObject* found = FindNamed(c, name)) return found;
    return nullptr;
}

class InterfaceLayoutTest : public game::testing::WorldTest {
protected:
    // A finger down and up at a screen point, a frame each.
    static void TapAt(Vector2 p) {
        Input::SimulatePointer(true, p);
        Frames(1);
        Input::SimulatePointer(false, p);
        Frames(1);
    }
    void SetUp() override {
        WorldTest::SetUp();
        Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
        Input::Reset();
        EventSystem::Reset();
        savedWidth = Screen::width();
        savedHeight = Screen::height();
        GameObject* managers = GameObject::Create("Managers");
        gm = managers->AddComponent<GameManager>();
        menu = managers->AddComponent<MenuManager>();
        ui = InterfaceBuilder::Build();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Input::Reset();
        EventSystem::Reset();
        Screen::SetSize(savedWidth, savedHeight);
    }

    void Resize(const Window& w) {
        Screen::SetSize(w.width, w.height);
        ui.canvas->UpdateLayout();
    }

    // Checks what `panel` shows now against the screen: every visible graphic inside it, every
    // label fitting its box at a readable size, and no two pieces of content (labels, buttons,
    // pictures) on top of each other.
    void ExpectScreenIsClean(GameObject* panel, const char* what) {
        SCOPED_TRACE(std::string(what) + " at " + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()));
        ui.canvas->UpdateLayout();
        const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
        const float scale = ui.canvas->scaleFactor();
        std::vector<Graphic*> graphics;
        panel->GetComponentsInChildren(graphics);
        ASSERT_FALSE(graphics.empty());
        std::vector<std::pair<GameObject*, Rect>> content;
        for (Graphic* g : graphics) {
            GameObject* go = g->gameObject();
            Rect r = g->rectTransform()->screenRect();
            EXPECT_GE(r.x, -0.5f) << Describe(go);
            EXPECT_GE(r.y, -0.5f) << Describe(go);
            EXPECT_LE(r.xMax(), W + 0.5f) << Describe(go);
            EXPECT_LE(r.yMax(), H + 0.5f) << Describe(go);
            if (auto* t = dynamic_cast<Text*>(g)) {
                if (t->text().empty()) continue;
                const TextLayout& L = t->layout();
                Vector2 box = t->rectTransform()->size();
                EXPECT_FALSE(L.overflow) << Describe(go) << " '" << t->text() << "'";
                EXPECT_LE(L.width, box.x + 0.5f) << Describe(go) << " '" << t->text() << "'";
                EXPECT_LE(L.height, box.y + 0.5f) << Describe(go) << " '" << t->text() << "'";
                // 36 canvas units is 18 pixels on a 540-wide phone: the smallest we call readable.
                EXPECT_GE(L.fontSize, 36.0f) << Describe(go) << " '" << t->text() << "'";
                if (!UnderButton(go)) content.push_back({go, r});
            } else if (auto* b = go->GetComponent<engine::ui::Button>(); b && b->targetGraphic() == g) {
                // Big enough for a thumb: 150 canvas units is about 14 mm on a phone.
                EXPECT_GE(r.width / scale, 150.0f) << Describe(go);
                EXPECT_GE(r.height / scale, 150.0f) << Describe(go);
                content.push_back({go, r});
            } else if (auto* img = dynamic_cast<Image*>(g); img && img->sprite() && !UnderButton(go)) {
                const std::string& s = img->sprite()->name;
                bool picture = s == "Coin" || s == "Star" || s.rfind("Egg", 0) == 0;
                if (picture) content.push_back({go, r});
            }
        }
        for (size_t i = 0; i < content.size(); ++i)
            for (size_t j = i + 1; j < content.size(); ++j)
                EXPECT_FALSE(Overlap(content[i].second, content[j].second, 1.0f))
                    << Describe(content[i].first) << " overlaps " << Describe(content[j].first);
    }

    InterfaceHandles ui;
    GameManager* gm = nullptr;
    MenuManager* menu = nullptr;
    int savedWidth = 0, savedHeight = 0;
};

TEST_F(InterfaceLayoutTest, EveryScreenFitsPortraitWindows) {
    for (const Window& w : kWindows) {
        Resize(w);
        menu->TogglePanel(PanelType::GamePlay, true);
        ui.countDownText->gameObject()->SetActive(true);
        ExpectScreenIsClean(ui.gamePlayPanel, "game play with count-down");
        // Large sums shrink into the pill rather than spill out of it.
        ui.moneyLabel->setText("999.99K");
        ui.earningsLabel->setText("+999.9K/s");
        ExpectScreenIsClean(ui.gamePlayPanel, "game play with large sums");
        ui.moneyLabel->setText("0");
        ui.earningsLabel->setText("+0/s");
        ui.countDownText->gameObject()->SetActive(false);

        menu->TogglePanel(PanelType::Menu, true);
        ExpectScreenIsClean(ui.menuPanel, "menu");
        menu->TogglePanel(PanelType::GameOver, true);
        ExpectScreenIsClean(ui.gameOverPanel, "game over");
        menu->TogglePanel(PanelType::GameFinished, true);
        ExpectScreenIsClean(ui.gameFinishedPanel, "game finished");

        menu->TogglePanel(PanelType::GamePlay, true);
        menu->TogglePopUp("Egg hatched!", "You found a new pet.", "Great", game::GameSprites::Egg(2));
        ExpectScreenIsClean(ui.popUp->gameObject(), "pop-up with icon");
        menu->TogglePopUp("A rather long pop-up title",
                          "This description is long enough to need several lines, so it has to wrap inside the "
                          "card and keep clear of the button below it.",
                          "Collect all");
        ExpectScreenIsClean(ui.popUp->gameObject(), "pop-up with long texts, no icon");
        ui.popUp->DeactivatePopUp();
    }
}

TEST_F(InterfaceLayoutTest, PopUpCardFitsItsIconAndTheGlowFollowsIt) {
    Resize(kWindows[0]);
    GameObject* card = FindNamed(ui.popUp->transform(), "Card");
    GameObject* glow = FindNamed(ui.popUp->transform(), "IconGlow");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(glow, nullptr);
    menu->TogglePopUp("Egg hatched!", "You found a new pet.", "Great", game::GameSprites::Egg(1));
    const float withIcon = RectOf(card)->size().y;
    EXPECT_TRUE(glow->activeSelf());
    // Shown again without an icon while still open: the card shrinks on the next frame.
    menu->TogglePopUp("Saved", "Your progress is safe.");
    Frames(1);
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_LT(RectOf(card)->size().y, withIcon - 100.0f);
    ExpectScreenIsClean(ui.popUp->gameObject(), "pop-up re-shown without icon");
    menu->TogglePopUp("Egg hatched!", "You found a new pet.", "Great", game::GameSprites::Egg(3));
    Frames(1);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_FLOAT_EQ(RectOf(card)->size().y, withIcon);
}

TEST_F(InterfaceLayoutTest, TappingPopUpButtonClosesThePopUp) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        Resize(w);
        std::vector<bool> told;
        MenuManager::onFullScreenUIStateChanged.Add(this, [&told](bool open) { told.push_back(open); });
        menu->TogglePopUp("Egg hatched!", "You found a new pet.", "Great", game::GameSprites::Egg(0));
        Frames(1);
        ASSERT_TRUE(ui.popUp->IsPopUpActive());
        std::string why;
        EXPECT_TRUE(EventSystem::Tap("PopUpButton", why)) << why;
        EXPECT_FALSE(ui.popUp->IsPopUpActive());
        EXPECT_EQ(told, (std::vector<bool>{true, false}));
        // Once closed there is nothing left to tap.
        EXPECT_FALSE(EventSystem::Tap("PopUpButton", why));
        MenuManager::onFullScreenUIStateChanged.Remove(this);
    }
}

// A tap on a pop-up's backdrop closes that pop-up as its button would, and only the top one; the
// press never reaches the button under the backdrop, and the harness cannot tap that button either.
TEST_F(InterfaceLayoutTest, BackdropTapClosesOnlyTheTopPopUpAndPressesNothingBeneath) {
    menu->TogglePanel(PanelType::GamePlay, true);
    game::SettingsPanelController* settings = game::BuildSettings(ui.canvas->transform(), ui.gamePlayPanel->transform());
    ASSERT_NE(settings, nullptr);
    Frames(1);
    auto* pets = ui.petControlButton->GetComponent<engine::ui::Button>();
    int petPresses = 0;
    pets->onClick.Add(this, [&petPresses] { ++petPresses; });
    for (const Window& w : kWindows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        Resize(w);
        Frames(1);
        const Vector2 onPets = RectOf(ui.petControlButton)->screenRect().center();
        petPresses = 0;

        menu->TogglePopUp("Egg hatched!", "You found a new pet.", "Great");
        settings->ToggleSettingsPanel(true);  // drawn over the pop-up
        Frames(1);
        std::string why;
        EXPECT_FALSE(EventSystem::Tap("PetControlButton", why));
        EXPECT_NE(why.find("Backdrop"), std::string::npos) << why;

        TapAt(onPets);
        EXPECT_FALSE(settings->isPanelShown());
        EXPECT_TRUE(ui.popUp->IsPopUpActive());
        EXPECT_FALSE(EventSystem::Tap("PetControlButton", why));
        TapAt(onPets);
        EXPECT_FALSE(ui.popUp->IsPopUpActive());
        EXPECT_EQ(petPresses, 0);
        // With both closed (their looks still fading out) the button takes the same tap.
        TapAt(onPets);
        EXPECT_EQ(petPresses, 1);
        // A tap on the card itself, away from its button, closes nothing.
        menu->TogglePopUp("Saved", "Your progress is safe.");
        Frames(1);
        TapAt(RectOf(ui.popUp->transform()->Find("Card")->gameObject())->screenRect().center());
        EXPECT_TRUE(ui.popUp->IsPopUpActive());
        ui.popUp->DeactivatePopUp();
    }
    pets->onClick.Remove(this);
}

// A pop-up whose one button is a choice (the first egg's "Hatch Egg") is not dismissed from its
// backdrop: a tap beside the card does nothing and presses nothing beneath; the button still works,
// and the next pop-up shown is dismissible again.
TEST_F(InterfaceLayoutTest, BackdropOfAPopUpThatMustBeAnsweredDoesNothing) {
    menu->TogglePanel(PanelType::GamePlay, true);
    auto* pets = ui.petControlButton->GetComponent<engine::ui::Button>();
    int petPresses = 0, hatches = 0;
    pets->onClick.Add(this, [&petPresses] { ++petPresses; });
    auto* button = ui.popUp->transform()->Find("Card/PopUpButton")->gameObject()->GetComponent<engine::ui::Button>();
    button->onClick.Add(this, [&hatches] { ++hatches; });
    for (const Window& w : kWindows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        Resize(w);
        Frames(1);
        const Vector2 onPets = RectOf(ui.petControlButton)->screenRect().center();
        petPresses = hatches = 0;
        menu->TogglePopUp("Welcome!", "Collect your first pet.", "Hatch Egg", game::GameSprites::Egg(0));
        ui.popUp->setDismissible(false);
        Frames(1);
        TapAt(onPets);
        EXPECT_TRUE(ui.popUp->IsPopUpActive());
        EXPECT_EQ(hatches, 0);
        EXPECT_EQ(petPresses, 0);
        std::string why;
        EXPECT_TRUE(EventSystem::Tap("PopUpButton", why)) << why;
        EXPECT_FALSE(ui.popUp->IsPopUpActive());
        EXPECT_EQ(hatches, 1);

        menu->TogglePopUp("Saved", "Your progress is safe.");
        Frames(1);
        EXPECT_TRUE(ui.popUp->dismissible());
        TapAt(onPets);
        EXPECT_FALSE(ui.popUp->IsPopUpActive());
        EXPECT_EQ(petPresses, 0);
    }
    pets->onClick.Remove(this);
    button->onClick.Remove(this);
}

TEST_F(InterfaceLayoutTest, TappingPlayButtonStartsPlayFromTheMenu) {
    Resize(kWindows[1]);
    // Before the first frame the game has not started: the menu is on top.
    ASSERT_EQ(gm->gameState(), GameState::NotStarted);
    ASSERT_TRUE(ui.menuPanel->activeSelf());
    std::string why;
    ASSERT_TRUE(EventSystem::Tap("PlayButton", why)) << why;
    EXPECT_EQ(gm->gameState(), GameState::Started);
    EXPECT_FALSE(ui.menuPanel->activeSelf());
    EXPECT_TRUE(ui.gamePlayPanel->activeSelf());
    Frames(2);  // the manager's own start step changes nothing more
    EXPECT_EQ(gm->gameState(), GameState::Started);
    EXPECT_TRUE(ui.gamePlayPanel->activeSelf());
    EXPECT_FALSE(EventSystem::Tap("PlayButton", why));
}

TEST_F(InterfaceLayoutTest, HarnessNamesAreFoundWhereTheirPanelIsShown) {
    Resize(kWindows[0]);
    Frames(1);
    Transform* root = ui.canvas->transform();
    for (const char* name : {"MenuPanel", "GamePlayPanel", "GameOverPanel", "GameFinishedPanel", "PopUpPanel", "Joystick",
                             "MoneyLabel", "EarningsLabel", "CountDownText", "PlayButton", "ReplayButton", "NextButton",
                             "PopUpButton", "PetControlButton"})
        EXPECT_NE(FindNamed(root, name), nullptr) << name;
    EXPECT_EQ(FindNamed(root, "MoneyLabel")->GetComponent<Text>(), ui.moneyLabel);
    EXPECT_EQ(FindNamed(root, "EarningsLabel")->GetComponent<Text>(), ui.earningsLabel);
    EXPECT_EQ(FindNamed(root, "Joystick")->GetComponent<FloatingJoystick>(), ui.joystick);

    const std::pair<PanelType, const char*> buttons[] = {
        {PanelType::GamePlay, "PetControlButton"}, {PanelType::Menu, "PlayButton"},
        {PanelType::GameOver, "ReplayButton"},    {PanelType::GameFinished, "NextButton"}};
    for (const auto& [panel, name] : buttons) {
        menu->TogglePanel(panel, true);
        std::string why;
        EXPECT_NE(EventSystem::FindClickable(name, &why), nullptr) << name << ": " << why;
        for (const auto& [other, otherName] : buttons) {
            if (other == panel) continue;
            EXPECT_EQ(EventSystem::FindClickable(otherName), nullptr) << otherName;
        }
    }
}

// The stick's base outline is a ring inside its square cell: nothing of it is drawn in the cell's
// corners (a ring wider than the cell shows as a clipped, octagonal outline), and it is solid on the
// disc's edge.
TEST(JoystickLooks, RingSpriteIsRoundInsideItsCell) {
    SpritePtr ring = Sprites::Get(SpriteId::Ring);
    ASSERT_TRUE(ring && ring->texture);
    const Texture& tex = *ring->texture;
    auto alphaAt = [&](float fx, float fy) {
        int x = static_cast<int>(ring->rect.x + fx * (ring->rect.width - 1));
        int y = static_cast<int>(ring->rect.y + fy * (ring->rect.height - 1));
        return tex.pixels()[(static_cast<size_t>(y) * tex.width() + x) * 4 + 3];
    };
    // Corners and the points just off the disc on the diagonals.
    for (auto [fx, fy] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.12f, 0.12f}, {0.88f, 0.88f}})
        EXPECT_EQ(alphaAt(fx, fy), 0) << fx << "," << fy;
    // On the outline, a little inside the edge, left, right, bottom and top.
    const float in = (ring->padding.x + 3.0f) / ring->rect.width;
    for (auto [fx, fy] : {std::pair{in, 0.5f}, {1.0f - in, 0.5f}, {0.5f, in}, {0.5f, 1.0f - in}})
        EXPECT_GT(alphaAt(fx, fy), 200) << fx << "," << fy;
    // And clear in the middle, where the base shows through.
    EXPECT_EQ(alphaAt(0.5f, 0.5f), 0);
}

}  // namespace
