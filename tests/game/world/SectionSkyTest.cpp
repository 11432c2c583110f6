// The sky follows the view from section to section: each section's own colours inside it, a smooth
// blend centred on each gate, written to the main camera's gradient and the scene's haze.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/world/SectionSkyController.h"
#include "game/world/WorldBuilder.h"
#include "tests/game/core/CoreTestSupport.h"

using namespace engine;
using game::SectionSkyController;

namespace {

void ExpectColour(Color a, Color b, const char* what, float z) {
    EXPECT_NEAR(a.r, b.r, 1e-4f) << what << " at z " << z;
    EXPECT_NEAR(a.g, b.g, 1e-4f) << what << " at z " << z;
    EXPECT_NEAR(a.b, b.b, 1e-4f) << what << " at z " << z;
}

TEST(SectionSkyTest, EachSectionHasItsOwnSkyAndTheGateBlendsHalfAndHalf) {
    const Color r{1, 0, 0, 1}, g{0, 1, 0, 1}, b{0, 0, 1, 1}, w{1, 1, 1, 1}, k{0, 0, 0, 1};
    const std::vector<SectionSkyController::Stop> stops{{10, r, w}, {30, g, k}, {50, b, w}};
    const Color half = Color::Lerp(r, g, 0.5f);
    struct Case { float blend, z; Color top; } cases[] = {
        {8, -100, r}, {8, 5, r},  {8, 6, r},  {8, 10, half}, {8, 14, g}, {8, 20, g},
        {8, 30, Color::Lerp(g, b, 0.5f)}, {8, 45, b}, {8, 1000, b},
        {0, 9.99f, r}, {0, 10, g}, {0, 49.9f, b},  // no blend: the colour switches at the gate
    };
    for (const Case& c : cases) ExpectColour(SectionSkyController::At(stops, c.blend, c.z).top, c.top, "top", c.z);
    // Inside the stretch the change is gradual both ways.
    const float a = SectionSkyController::At(stops, 8, 8).top.g, m = SectionSkyController::At(stops, 8, 12).top.g;
    EXPECT_GT(a, 0.0f);
    EXPECT_LT(a, 0.5f);
    EXPECT_GT(m, 0.5f);
    EXPECT_LT(m, 1.0f);
    ExpectColour(SectionSkyController::At(stops, 8, 10).horizon, Color::Lerp(w, k, 0.5f), "horizon", 10);
    // One section: its sky everywhere.
    const std::vector<SectionSkyController::Stop> one{{10, r, w}};
    ExpectColour(SectionSkyController::At(one, 8, 500).top, r, "top", 500);
}

class SectionSkyWorldTest : public game::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
    }
};

// In the shipped world the camera's sky and the haze take the colours of the section the camera
// looks at, whatever the camera's own z.
TEST_F(SectionSkyWorldTest, TheCameraTakesTheSkyOfTheSectionItLooksAt) {
    const game::WorldLayout world = game::WorldBuilder::Build(GameObject::Create("World")->transform());
    ASSERT_NE(world.sky, nullptr);
    ASSERT_GE(world.sections.size(), 3u);
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    camObj->transform()->setEulerAngles({50, 0, 0});  // looking down towards +z, as the game's rig
    for (size_t i : {size_t{0}, size_t{2}, world.sections.size() - 1}) {
        const game::SectionLayout& s = world.sections[i];
        const float mid = (s.zMin + s.zMax) * 0.5f;
        // 16 up and 16 / tan 50° behind the middle of the section.
        camObj->transform()->setPosition({0, 16, mid - 16.0f / 1.19175f});
        Frames(1);
        EXPECT_NEAR(world.sky->focusZ(), mid, 0.05f);
        ExpectColour(cam->skyTop, s.skyTop, "sky top", mid);
        ExpectColour(cam->skyHorizon, s.skyHorizon, "sky horizon", mid);
        ExpectColour(RenderSystem::lighting().fogColor, s.skyHorizon, "haze", mid);
    }
    EXPECT_FLOAT_EQ(RenderSystem::lighting().fogEnd, world.fogEnd);
}

}  // namespace
