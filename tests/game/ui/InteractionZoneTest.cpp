// The dwell zone: standing still fills the ring and reports the player's layer once full, then -1
// after walking away; moving within the first half second restarts the wait; leaving during the
// fill empties the ring from full glow and reports only -1.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/FrameLoop.h"
#include "game/core/TextResources.h"
#include "game/ui/InteractionZoneController.h"

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

class InteractionZoneTest : public ::testing::Test {
protected:
    InteractionZoneController* zone = nullptr;
    GameObject* player = nullptr;
    std::vector<int32_t> reports;
    const int listener = 0;

    void SetUp() override {
        engine::FrameLoop::ResetWorld();
        engine::PhysicsWorld::Reset();
        GameObject* root = GameObject::Create("Zone");
        root->SetActive(false);
        root->AddComponent<engine::SphereCollider>(1.5f)->setIsTrigger(true);
        GameObject* ring = GameObject::Create("Ring", root->transform());
        ring->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Ring(), std::make_shared<engine::Material>());
        zone = root->AddComponent<InteractionZoneController>();
        zone->interactionIndicatorFill = ring;
        zone->onInteractionUpdate.Add(&listener, [this](int32_t v) { reports.push_back(v); });
        root->SetActive(true);
        player = GameObject::Create("Player");
        player->setLayer(TextResources::LAYER_PLAYER);
        player->transform()->setPosition({20, 0, 0});
        player->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
        player->AddComponent<engine::CapsuleCollider>(0.45f, 1.4f)->setCenter({0, 0.7f, 0});
        Seconds(0.1f);
    }
    void TearDown() override { engine::FrameLoop::ResetWorld(); }
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60.0f + 0.5f); i < n; ++i) engine::FrameLoop::Step(1.0f / 60);
    }
    bool RingShown() const { return zone->interactionIndicatorFill->activeSelf(); }
};

TEST_F(InteractionZoneTest, StandingStillFillsTheRingAndWalkingAwayEmptiesIt) {
    EXPECT_FALSE(RingShown());
    player->transform()->setPosition({0, 0, 0});
    Seconds(0.3f);
    EXPECT_TRUE(zone->isHandlingInteraction());
    EXPECT_TRUE(RingShown());
    EXPECT_FLOAT_EQ(zone->glowMax(), -3.0f);  // still waiting for the player to stand
    Seconds(1.4f);
    ASSERT_EQ(reports, std::vector<int32_t>{TextResources::LAYER_PLAYER});
    EXPECT_NEAR(zone->glowMax(), 1.0f, 1e-4f);
    Seconds(2.0f);  // it stays full while the player stays
    EXPECT_EQ(reports.size(), 1u);

    player->transform()->setPosition({10, 0, 0});
    Seconds(1.2f);
    EXPECT_EQ(reports, (std::vector<int32_t>{TextResources::LAYER_PLAYER, -1}));
    EXPECT_FALSE(RingShown());
    EXPECT_FALSE(zone->isHandlingInteraction());
}

TEST_F(InteractionZoneTest, MovingBeforeTheFillRestartsTheWaitAndLeavingMidFillReportsOnlyTheEnd) {
    player->transform()->setPosition({0, 0, 0});
    Seconds(0.4f);
    player->transform()->setPosition({0.6f, 0, 0});  // a step: the half second starts again
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(zone->glowMax(), -3.0f);
    Seconds(0.5f);  // now it fills
    const float partway = zone->glowMax();
    EXPECT_GT(partway, -3.0f);
    EXPECT_LT(partway, 1.0f);

    player->transform()->setPosition({10, 0, 0});
    Seconds(1.0f / 60);
    EXPECT_GT(zone->glowMax(), partway);  // emptying starts from full glow
    Seconds(1.2f);
    EXPECT_EQ(reports, std::vector<int32_t>{-1});
    EXPECT_FALSE(RingShown());
}

}  // namespace
