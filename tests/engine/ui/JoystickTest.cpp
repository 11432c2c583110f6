#include "engine/ui/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {
class JoystickTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = CreateCanvas("Canvas");
        GameObject* area = CreateUIObject("Joystick", canvas->transform());
        RectOf(area)->Stretch();
        stick = area->AddComponent<FloatingJoystick>();
        stick->setRadius(100);
    }
    Canvas* canvas = nullptr;
    FloatingJoystick* stick = nullptr;
};
const Vector2 kDown{300, 500};
}  // namespace

TEST_F(JoystickTest, DeadZoneClampAndRelease) {
    struct Case {
        Vector2 offset;  // pixels from where the press began (radius 100 at scale 1)
        Vector2 expect;
    };
    const Case cases[] = {
        {{5, 5}, {0, 0}},            // inside the dead zone
        {{50, 0}, {0.5f, 0}},
        {{0, -80}, {0, -0.8f}},
        {{300, 0}, {1, 0}},          // clamped to the radius
        {{-300, 300}, {-0.70711f, 0.70711f}},
    };
    Input::SimulatePointer(true, kDown);
    Frame();
    EXPECT_TRUE(stick->isHeld());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        Input::SimulatePointerMove(kDown + c.offset);
        Frame();
        EXPECT_NEAR(stick->Horizontal(), c.expect.x, 1e-4f);
        EXPECT_NEAR(stick->Vertical(), c.expect.y, 1e-4f);
        EXPECT_LE(stick->Direction().magnitude(), 1.0001f);
    }
    DrawList2D shown;
    canvas->Draw(shown);
    EXPECT_FALSE(shown.vertices().empty());

    Input::SimulatePointer(false, kDown + Vector2{300, 0});
    Frame();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->Direction(), Vector2{});
    // The next press starts a new stick where it lands.
    Input::SimulatePointer(true, {800, 1500});
    Frame();
    Input::SimulatePointerMove({800, 1450});
    Frame();
    EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-4f);
}

TEST_F(JoystickTest, ScalesWithTheCanvas) {
    Screen::SetSize(540, 960);
    Input::SimulatePointer(true, kDown);
    Frame();
    Input::SimulatePointerMove(kDown + Vector2{25, 0});  // a quarter of 100 units at scale 0.5
    Frame();
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
}

TEST_F(JoystickTest, KeysDriveTheSameStick) {
    Input::SimulateKey(KeyCode::W, true);
    Input::SimulateKey(KeyCode::D, true);
    Frame();
    EXPECT_NEAR(stick->Horizontal(), 0.70711f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.70711f, 1e-4f);
    Input::SimulateKey(KeyCode::W, false);
    Input::SimulateKey(KeyCode::D, false);
    Input::SimulateKey(KeyCode::LeftArrow, true);
    Frame();
    EXPECT_EQ(stick->Direction(), (Vector2{-1, 0}));
    Input::SimulateKey(KeyCode::LeftArrow, false);
    Frame();
    EXPECT_EQ(stick->Direction(), Vector2{});
}

TEST_F(JoystickTest, SimulatedDirectionGoesThroughClampAndDeadZone) {
    stick->SetSimulatedDirection({2, 0});
    Frame();
    EXPECT_EQ(stick->Direction(), (Vector2{1, 0}));
    stick->SetSimulatedDirection({0.03f, 0});
    Frame();
    EXPECT_EQ(stick->Direction(), Vector2{});
    stick->SetSimulatedDirection({0, -0.6f});
    Frame();
    EXPECT_NEAR(stick->Vertical(), -0.6f, 1e-5f);
    DrawList2D shown;
    canvas->Draw(shown);
    EXPECT_FALSE(shown.vertices().empty());  // drawn at its home position
    stick->ClearSimulated();
    Frame();
    EXPECT_EQ(stick->Direction(), Vector2{});
}

TEST(InputTest, PressAndReleaseBetweenFramesShowOnSeparateFrames) {
    FrameLoop::ResetWorld();
    Input::Reset();
    Input::SimulatePointer(true, {10, 20});
    Input::SimulatePointer(false, {10, 20});
    Input::SimulateKey(KeyCode::Escape, true);
    Input::SimulateKey(KeyCode::Escape, false);
    FrameLoop::Step(1.0f / 60);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition(), (Vector2{10, 20}));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    FrameLoop::Step(1.0f / 60);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    FrameLoop::Step(1.0f / 60);
    EXPECT_FALSE(Input::GetPointerUp());
    Input::Reset();
}

// A press near an edge or on the bottom buttons' band draws the stick moved inwards, whole on the
// screen and above the band; the direction is still read from where the finger went down.
TEST_F(JoystickTest, DrawnBaseStaysOnScreenAndAboveTheFloor) {
    stick->setFloor(300);  // canvas units; the canvas is 1:1 with the 1080x1920 screen
    const float reach = stick->drawnReach();
    struct Case {
        Vector2 press;
        bool moved;
    };
    const Case cases[] = {
        {{540, 960}, false},   // the middle: drawn where pressed
        {{5, 960}, true},      // left edge
        {{1075, 1915}, true},  // top right corner
        {{200, 100}, true},    // on the bottom band
        {{540, 300 + reach}, false},  // just clear of the band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.press.x << "," << c.press.y);
        Input::SimulatePointer(true, c.press);
        Frame();
        ASSERT_TRUE(stick->isHeld());
        const Vector2 base = stick->drawnCenter();
        EXPECT_GE(base.x - reach, -0.01f);
        EXPECT_LE(base.x + reach, 1080.01f);
        EXPECT_LE(base.y + reach, 1920.01f);
        EXPECT_GE(base.y - reach, 300 - 0.01f);
        EXPECT_EQ(base != c.press, c.moved);
        // Straight up from the press point by the radius is full deflection up, wherever it is drawn.
        Input::SimulatePointer(true, c.press + Vector2{0, 100});
        Frame();
        EXPECT_NEAR(stick->Direction().x, 0.0f, 1e-4f);
        EXPECT_NEAR(stick->Direction().y, 1.0f, 1e-4f);
        Input::SimulatePointer(false, c.press);
        Frame();
    }
}
