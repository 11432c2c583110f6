// The safe area of tall phones, and the element that keeps inside it.
#include "engine/ui/SafeAreaFitter.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {
class SafeAreaTest : public uitest::UiTest {
protected:
    void TearDown() override {
        Screen::ClearSafeInsets();
        UiTest::TearDown();
    }
};
}  // namespace

TEST_F(SafeAreaTest, TallScreensKeepClearOfTheTopAndBottomBands) {
    struct Case {
        int w, h;
        SafeInsets expect;
    };
    const Case cases[] = {
        {1080, 1920, {}},                 // 9:16: none
        {540, 960, {}},
        {1080, 1950, {}},                 // a few pixels off the shape: none
        {1920, 1080, {}},                 // landscape
        {1080, 2400, {0, 48, 0, 96}},     // 20:9
        {1170, 2532, {0, 51, 0, 101}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_EQ(Screen::safeInsets(), c.expect) << c.w << "x" << c.h;
    }
    Screen::SetSafeInsets({10, 20, 30, 40});  // what a device reports wins
    EXPECT_EQ(Screen::safeInsets(), (SafeInsets{10, 20, 30, 40}));
}

TEST_F(SafeAreaTest, FitterInsetsItsElementAndFollowsTheScreen) {
    Clean(1080, 2400);
    Canvas* canvas = CreateCanvas("Canvas");
    GameObject* hud = CreateUIObject("Hud", canvas->transform());
    RectOf(hud)->Stretch(10, 0, 10, 0);
    auto* fit = hud->AddComponent<SafeAreaFitter>();
    canvas->UpdateLayout();
    Frame();
    // The canvas is 1:1 here (1080 wide): the bands are in canvas units as in pixels.
    uitest::ExpectRect(RectOf(hud)->screenRect(), 10, 48, 1060, 2400 - 48 - 96);

    Screen::SetSize(1080, 1920);  // a resized window: no bands any more
    Frame();
    canvas->UpdateLayout();
    uitest::ExpectRect(RectOf(hud)->screenRect(), 10, 0, 1060, 1920);
    EXPECT_EQ(fit->applied(), SafeInsets{});
}
