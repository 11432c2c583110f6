// Shared set-up for the interface tests: a clean world, input and event state, a 1080x1920 screen.
#pragma once
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace uitest {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(1080, 1920); }
    void TearDown() override { Clean(1080, 1920); }
    static void Clean(int w, int h) {
        engine::FrameLoop::ResetWorld();
        engine::Input::Reset();
        engine::ui::EventSystem::Reset();
        engine::Screen::SetSize(w, h);
    }
    static void Frame() { engine::FrameLoop::Step(1.0f / 60); }
    // An image pinned at a point of its parent (anchor = pivot), in canvas units.
    static engine::ui::Image* Box(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                                  engine::Vector2 size, engine::Vector2 offset = {}) {
        engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
        engine::ui::RectOf(go)->Place(anchor, size, offset);
        return go->AddComponent<engine::ui::Image>();
    }
    // Press at a screen point for one frame, then release (two frames).
    static void TapAt(engine::Vector2 p) {
        engine::Input::SimulatePointer(true, p);
        Frame();
        engine::Input::SimulatePointer(false, p);
        Frame();
    }
};

inline void ExpectRect(const engine::Rect& r, float x, float y, float w, float h, float eps = 0.01f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

}  // namespace uitest
