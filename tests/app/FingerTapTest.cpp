// The harness's tap reaches only what a finger at the control's visible centre would press.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Gives each test a 1080 by 1920 screen with one canvas, a "Hud" stretched over it and a "Play"
// button in the middle. Tests put further boxes around or over it, tap by name and read `clicks`
// to see which buttons were really pressed. The helper named Button hides the class of that name
// in here, hence the ui:: in front of the type.
class FingerTapTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetWorld();
        Input::Reset();
        EventSystem::Reset();
        Screen::SetSize(1080, 1920);
        canvas = CreateCanvas("Canvas");
        hud = CreateUIObject("Hud", canvas->transform());
        RectOf(hud)->Stretch();
        play = Button("Play", hud->transform(), {0.5f, 0.5f}, {300, 120});
    }
    void TearDown() override { FrameLoop::ResetWorld(); }
    Image* Box(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 offset = {}) {
        GameObject* go = CreateUIObject(name, parent);
        RectOf(go)->Place(anchor, size, offset);
        return go->AddComponent<Image>();
    }
    ui::Button* Button(const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 offset = {}) {
        auto* b = Box(name, parent, anchor, size, offset)->gameObject()->AddComponent<ui::Button>();
        // Keeps the pointer, not a copy of the text, until the click, so `name` must outlive the
        // button; the tests pass string literals.
        b->onClick.Add(this, [this, name] { clicks.push_back(name); });
        return b;
    }
    Canvas* canvas = nullptr;
    GameObject* hud = nullptr;
    ui::Button* play = nullptr;
    std::vector<std::string> clicks;
};
}  // namespace

TEST_F(FingerTapTest, WhatCoversTheCentreStopsTheTap) {
    struct Case {
        const char* what;
        std::function<GameObject*()> cover;  // builds the cover, returns the object to remove after
        const char* reason;                  // empty: the tap goes through
    };
    // The first three covers must stop the tap and the last three must let it through. The lambdas
    // build their cover only when the loop calls them, so one cover is present at a time.
    const Case cases[] = {
        {"a panel over the screen",
         [&] {
             GameObject* panel = CreateUIObject("Panel", canvas->transform());
             RectOf(panel)->Stretch();
             // The panel itself carries no Image; the backdrop inside it does, and it is the one
             // the reason must name, by its path below the canvas.
             Box("Backdrop", panel->transform(), {0.5f, 0.5f}, {1080, 1920});
             return panel;
         },
         "'Play' is covered by Panel/Backdrop"},
        {"a pop-up on a canvas sorted above",
         [&] {
             Canvas* top = CreateCanvas("PopUpCanvas");
             // The card lies on another canvas, so the sorting order, not the place in the Hud,
             // puts it in front of the button.
             top->setSortingOrder(10);
             Box("Card", top->transform(), {0.5f, 0.5f}, {600, 600});
             return top->gameObject();
         },
         "'Play' is covered by Card"},
        {"a sibling drawn later over the centre only",
         [&] { return Box("Badge", hud->transform(), {0.5f, 0.5f}, {40, 40})->gameObject(); },
         "'Play' is covered by Hud/Badge"},
        {"a decoration that does not catch presses",
         [&] {
             Image* glow = Box("Glow", hud->transform(), {0.5f, 0.5f}, {600, 600});
             glow->setRaycastTarget(false);
             return glow->gameObject();
         },
         ""},
        {"a panel whose group lets presses through",
         [&] {
             Image* fade = Box("Fade", canvas->transform(), {0.5f, 0.5f}, {1080, 1920});
             // The image would still catch presses by itself; the group on the same object is what
             // switches that off.
             fade->gameObject()->AddComponent<CanvasGroup>()->setBlocksRaycasts(false);
             return fade->gameObject();
         },
         ""},
        {"the button's own label on top of it",
         [&] {
             // A child of the button lies over its whole face, but being part of the button it
             // must not count as a cover.
             GameObject* label = CreateUIObject("Label", play->transform());
             RectOf(label)->Stretch();
             label->AddComponent<Text>()->setText("Play");
             return label;
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        GameObject* cover = c.cover();
        std::string why;
        const bool tapped = EventSystem::Tap("Play", why);
        // An empty reason starts with the terminating zero, so this expects a tap exactly for the
        // rows without a reason.
        EXPECT_EQ(tapped, *c.reason == 0);
        EXPECT_EQ(why, c.reason);
        EXPECT_EQ(clicks.size(), tapped ? 1u : 0u);
        // Removed at once, since a cover still standing in the next round would spoil that row's
        // result.
        GameObject::DestroyImmediate(cover);
    }
}

TEST_F(FingerTapTest, PartlyOffScreenOrBehindAnotherCopyTheFingerFindsTheVisiblePart) {
    // Half off the right edge: its visible centre is inside the screen and not under the cover
    // that hides the middle of its full rectangle.
    ui::Button* edge = Button("Edge", hud->transform(), {1, 0.2f}, {400, 100}, {200, 0});
    // The visible half of the 400 wide button is 200 wide, so its centre lies 100 in from the
    // screen edge. This cover reaches at most 60 in and misses it; a tap at the middle of the full
    // rectangle would not get through.
    Box("Cover", hud->transform(), {1, 0.2f}, {60, 100});  // at the rectangle's centre (the screen edge)
    std::string why;
    EXPECT_TRUE(EventSystem::Tap("Edge", why)) << why;
    EXPECT_EQ(clicks, (std::vector<std::string>{"Edge"}));
    (void)edge;

    // Two controls of one name: the covered one is passed over for the one a finger can reach.
    Button("Twin", hud->transform(), {0.5f, 0.8f}, {200, 100});
    Box("TwinCover", hud->transform(), {0.5f, 0.8f}, {300, 200});
    Button("Twin", hud->transform(), {0.5f, 0.1f}, {200, 100});
    EXPECT_TRUE(EventSystem::Tap("Twin", why)) << why;
    // Now neither twin can be reached, so the tap must fail, and the reason names the cover of the
    // second one.
    Box("LowCover", hud->transform(), {0.5f, 0.1f}, {300, 200});
    EXPECT_FALSE(EventSystem::Tap("Twin", why));
    EXPECT_EQ(why, "'Twin' is covered by Hud/LowCover");
}
