// Touch screens (a phone, the browser page): the first finger down is the one pointer and drives the
// floating joystick; other fingers and the mouse events SDL makes up from touches change nothing.
#include <SDL.h>

#include "engine/ui/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {
class TouchTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = CreateCanvas("Canvas");
        GameObject* area = CreateUIObject("Joystick", canvas->transform());
        RectOf(area)->Stretch();
        stick = area->AddComponent<FloatingJoystick>();
        stick->setRadius(100);
    }
    // A finger at a fraction of the screen, top-left origin (as SDL reports touches).
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Input::HandleSdlEvent(e);
    }
    static void TouchMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = SDL_TOUCH_MOUSEID;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = SDL_TOUCH_MOUSEID;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Input::HandleSdlEvent(e);
    }
    FloatingJoystick* stick = nullptr;
};
}  // namespace

TEST_F(TouchTest, SecondFingerAndTouchMadeMouseEventsLeaveTheStickToTheFirstFinger) {
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.75f);
    Frame();
    ASSERT_TRUE(stick->isHeld());
    EXPECT_EQ(Input::pointerPosition(), (Vector2{540, 480}));

    // 96 px up the screen (screen y grows upwards).
    Finger(SDL_FINGERMOTION, 1, 0.5f, 0.7f);
    Frame();
    EXPECT_NEAR(stick->Vertical(), 0.96f, 1e-3f);
    EXPECT_NEAR(stick->Horizontal(), 0.0f, 1e-3f);

    // A second finger lands, wanders and lifts; the mouse SDL derives from touches goes elsewhere.
    Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f);
    TouchMouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Frame();
    Finger(SDL_FINGERMOTION, 2, 0.9f, 0.2f);
    TouchMouse(SDL_MOUSEMOTION, 1000, 200);
    Frame();
    Finger(SDL_FINGERUP, 2, 0.9f, 0.2f);
    TouchMouse(SDL_MOUSEBUTTONUP, 1000, 200);
    Frame();
    EXPECT_TRUE(stick->isHeld());
    EXPECT_NEAR(stick->Vertical(), 0.96f, 1e-3f);
    EXPECT_NEAR(stick->Horizontal(), 0.0f, 1e-3f);

    // The first finger still steers, and lifting it lets go of the stick.
    Finger(SDL_FINGERMOTION, 1, 0.55f, 0.75f);
    Frame();
    EXPECT_NEAR(stick->Horizontal(), 0.54f, 1e-3f);
    EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-3f);
    Finger(SDL_FINGERUP, 1, 0.55f, 0.75f);
    Frame();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->Direction(), Vector2{});
}

TEST_F(TouchTest, AFingerStillDownWhenTheFirstLiftsDoesNotTakeOver) {
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 2, 0.2f, 0.2f);
    Frame();
    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    Frame();
    ASSERT_FALSE(stick->isHeld());
    // Dragging the remaining finger neither presses nor moves the pointer.
    Finger(SDL_FINGERMOTION, 2, 0.9f, 0.9f);
    Frame();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_FALSE(Input::GetPointer());
    // A new finger down is the pointer again.
    Finger(SDL_FINGERUP, 2, 0.9f, 0.9f);
    Finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f);
    Frame();
    EXPECT_TRUE(stick->isHeld());
    EXPECT_EQ(Input::pointerPosition(), (Vector2{270, 960}));
}
