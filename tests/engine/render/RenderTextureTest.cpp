// RenderTexture without a GPU: nothing is drawn, nothing is built, the texture stays transparent.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

// Renders once with the render system not started and once with it started without a GPU; both
// rounds must refuse and leave the texture as it was built.
TEST(RenderTextureTest, TheNullRendererDrawsNothing) {
    for (bool initialised : {false, true}) {
        if (initialised) RenderSystem::Init(true);
        GameObject* stage = GameObject::Create("Stage");
        stage->AddComponent<MeshRenderer>(MeshFactory::Box(), std::make_shared<Material>(Color(1, 0, 0)));
        Camera* cam = GameObject::Create("Cam", stage->transform())->AddComponent<Camera>();
        RenderTexture target(2000, 0, 9);  // clamped to 1024 x 1
        EXPECT_EQ(target.width(), 1024);
        EXPECT_EQ(target.height(), 1);
        GameObject* roots[] = {stage};
        EXPECT_FALSE(target.Render(*cam, roots)) << initialised;
        EXPECT_EQ(target.renders(), 0);
        // Version and pixels together show that the refused Render did not touch the texture: the
        // version is still 1 and each byte is still zero.
        EXPECT_EQ(target.texture()->version(), 1u);
        const auto& px = target.texture()->pixels();
        EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](uint8_t b) { return b == 0; }));
        RenderSystem::Shutdown();
        // Both rounds build objects with the same names, so the world is emptied in between.
        FrameLoop::ResetWorld();
    }
}
