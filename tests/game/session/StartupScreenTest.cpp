// The start-up screen: its texts come from content, and the bar fills over the transition delay
// with round ends at every step.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/content/ContentReader.h"
#include "game/scenes/StartupSceneBuilder.h"
#include "game/session/LoadingBarController.h"

using namespace engine;

namespace {
class StartupScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetWorld();
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override { FrameLoop::ResetWorld(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Step(1.0f / 60.0f);
    }
    static std::string TextOf(const char* path) {
        GameObject* canvas = SceneManager::Find("StartupCanvas");
        Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        ui::Text* text = t ? t->gameObject()->GetComponent<ui::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static float FillWidth() {
        GameObject* canvas = SceneManager::Find("StartupCanvas");
        Transform* t = canvas ? canvas->transform()->Find("LoadingBar/Fill") : nullptr;
        return t ? ui::RectOf(t->gameObject())->rect().width : -1.0f;
    }
};
}  // namespace

TEST_F(StartupScreenTest, ShowsTheContentsTextsAndFillsOverTheDelay) {
    game::StartupSceneBuilder::BuildScreen(
        game::ContentReader("startup", {{"title", "Pawtest"}, {"tagline", "Tag"}, {"loading", "Warming up"}}), 0.5f);
    EXPECT_EQ(TextOf("Title"), "Pawtest");
    EXPECT_EQ(TextOf("Tagline"), "Tag");
    EXPECT_EQ(TextOf("LoadingLabel"), "Warming up");

    // A 640-unit track with an 8-unit rim: the fill runs from a 40-unit circle to 624 units.
    EXPECT_NEAR(FillWidth(), 40.0f, 0.01f);
    Frames(15);
    EXPECT_NEAR(FillWidth(), 40.0f + 584.0f * 0.5f, 1.0f);
    Frames(30);
    EXPECT_NEAR(FillWidth(), 624.0f, 0.01f);

    // No delay: full at once. No tagline in content: none shown.
    FrameLoop::ResetWorld();
    game::StartupSceneBuilder::BuildScreen(game::ContentReader("startup", nlohmann::json::object()), 0.0f);
    EXPECT_NEAR(FillWidth(), 624.0f, 0.01f);
    EXPECT_EQ(TextOf("Title"), "Shardpaws");
    EXPECT_EQ(TextOf("Tagline"), "<none>");
}
