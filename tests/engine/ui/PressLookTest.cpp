// The press look of every control: it squashes while held, springs back past its size when let go
// and always comes to rest at exactly its own size.
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {
class PressLookTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = CreateCanvas("Canvas");
        button = Box("Button", canvas->transform(), {0.5f, 0.5f}, {400, 200})->gameObject()->AddComponent<Button>();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static int SpringFrames() { return static_cast<int>(Selectable::kSpringTime * 60.0f) + 2; }
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    const Vector2 centre{540, 960};
};
}  // namespace

TEST_F(PressLookTest, SquashesWhileHeldThenSpringsBackToRestExactly) {
    Input::SimulatePointer(true, centre);
    Frames(10);
    EXPECT_FLOAT_EQ(button->lookScale(), button->pressedScale());
    Input::SimulatePointer(false, centre);
    float largest = 0.0f;
    for (int i = 0; i < SpringFrames(); ++i) {
        Frame();
        largest = std::max(largest, button->lookScale());
    }
    EXPECT_GT(largest, 1.01f);  // the spring overshoots
    EXPECT_LT(largest, 1.06f);  // a little
    EXPECT_EQ(button->pressAmount(), 0.0f);
    EXPECT_EQ(button->lookScale(), 1.0f);
}

// However the press ends — released, the control hidden, made non-interactable, a tap too short to
// squash fully, a drag away — the control never stays drawn at another size.
TEST_F(PressLookTest, EveryWayOutOfAPressEndsAtFullSize) {
    struct Case {
        const char* what;
        int heldFrames;
        void (*end)(Button*, Vector2);
    };
    const Case cases[] = {
        {"released", 8, [](Button*, Vector2 p) { Input::SimulatePointer(false, p); }},
        {"one-frame tap", 1, [](Button*, Vector2 p) { Input::SimulatePointer(false, p); }},
        {"made non-interactable", 8, [](Button* b, Vector2) { b->setInteractable(false); }},
        {"hidden", 8, [](Button* b, Vector2) { b->gameObject()->SetActive(false); }},
        {"dragged off and released", 8,
         [](Button*, Vector2 p) {
             Input::SimulatePointer(true, p + Vector2{600, 0});
             Frame();
             Input::SimulatePointer(false, p + Vector2{600, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button->setInteractable(true);
        button->gameObject()->SetActive(true);
        Input::SimulatePointer(true, centre);
        Frames(c.heldFrames);
        EXPECT_LT(button->lookScale(), 1.0f);
        c.end(button, centre);
        Frames(SpringFrames());
        Input::SimulatePointer(false, centre);
        Frame();
        EXPECT_EQ(button->lookScale(), 1.0f);
        // Shown again, it is at rest too.
        button->setInteractable(true);
        button->gameObject()->SetActive(true);
        Frame();
        EXPECT_EQ(button->lookScale(), 1.0f);
    }
}

// A quick second press during the spring squashes again from where the spring is, and still ends at rest.
TEST_F(PressLookTest, PressDuringTheSpringSquashesAgain) {
    Toggle* toggle = Box("Toggle", canvas->transform(), {0.5f, 0.2f}, {300, 150})->gameObject()->AddComponent<Toggle>();
    const Vector2 at = RectOf(toggle->gameObject())->screenRect().center();
    for (int round = 0; round < 3; ++round) {
        Input::SimulatePointer(true, at);
        Frames(5);
        EXPECT_LT(toggle->lookScale(), 1.0f);
        Input::SimulatePointer(false, at);
        Frames(4);  // mid-spring
    }
    Frames(SpringFrames());
    EXPECT_EQ(toggle->lookScale(), 1.0f);
}

// Tabs: the chosen one (not interactable) is drawn at full colour and a little larger, the other at
// its size, dimmer, still pressable; a control that is no tab is greyed while not interactable.
TEST_F(PressLookTest, TheChosenTabIsBrightAndLargerTheOthersDimmer) {
    Button* other = Box("Other", canvas->transform(), {0.5f, 0.2f}, {400, 200})->gameObject()->AddComponent<Button>();
    button->setTabLook(true);
    other->setTabLook(true);
    button->setInteractable(false);
    Frame();
    const RectTransform& rt = *RectOf(button->gameObject());
    const Vector2 c = rt.screenRect().center();
    const Vector2 corner = c + Vector2{100, 0};
    DrawContext chosen;
    button->ApplyLook(chosen, rt);
    EXPECT_EQ(chosen.saturation, 1.0f);
    EXPECT_EQ(chosen.brightness, 1.0f);
    EXPECT_NEAR((chosen.post.Apply(corner) - chosen.post.Apply(c)).x, 100.0f * Selectable::kChosenTabScale, 1e-3f);
    DrawContext unchosen;
    other->ApplyLook(unchosen, *RectOf(other->gameObject()));
    EXPECT_LT(unchosen.brightness, 1.0f);
    EXPECT_NEAR((unchosen.post.Apply(corner) - unchosen.post.Apply(c)).x, 100.0f, 1e-3f);
    EXPECT_TRUE(other->IsInteractable());

    button->setTabLook(false);
    DrawContext plain;
    button->ApplyLook(plain, rt);
    EXPECT_LT(plain.saturation, 1.0f);  // greyed as any control that cannot be pressed
}
