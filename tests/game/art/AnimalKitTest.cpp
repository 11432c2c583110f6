#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/FrameLoop.h"
#include "game/art/AnimalKit.h"

using namespace engine;
using game::AnimalKit;

namespace {

// Counted on the null back-end: nothing is drawn.
class AnimalKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetWorld();
        Screen::SetSize(1080, 1920);
        RenderSystem::Init(true);
        GameObject* go = GameObject::Create("Main Camera");
        go->transform()->setPosition({0, 10, -8});
        go->transform()->setEulerAngles({50, 0, 0});
        go->AddComponent<Camera>();
    }
    void TearDown() override {
        RenderSystem::Shutdown();
        FrameLoop::ResetWorld();
    }
    const RenderStats& Frame() {
        FrameLoop::Step(1.0f / 60);
        return RenderSystem::stats();
    }
};

}  // namespace

TEST_F(AnimalKitTest, AnimalsShareMeshesAndBatchByPart) {
    auto fur = std::make_shared<Material>(Color::Hex(0xFFB27A));
    for (int i = 0; i < 6; ++i) {
        GameObject* a = AnimalKit::Build({fur, EarStyle::Round, TailStyle::Curl}, nullptr, "Pet");
        a->transform()->setPosition({i * 1.2f - 3.0f, 0, 0});
        ASSERT_NE(a->transform()->Find("Leg.BR"), nullptr);
        ASSERT_NE(a->transform()->Find("Head")->gameObject()->GetComponent<SkinnedMeshRenderer>(), nullptr);
    }
    const RenderStats& s = Frame();
    // body, head, ear, leg, tail, shadow: six batches for the whole pack.
    EXPECT_EQ(s.batches, 6);
    EXPECT_EQ(s.instances, 6 * (1 + 1 + 2 + 4 + 1 + 1));
    // A blinking pet draws its own morphed head; a tinted one still batches.
    auto* head = SceneManager::Find("Pet")->transform()->Find("Head")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    head->SetBlendShapeWeight(0, 100);
    head->tint = Color::red();
    EXPECT_EQ(Frame().batches, 7);
}
