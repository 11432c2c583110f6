// PetIconRenderer's cache: a picture is drawn only after it is asked for, once per kind or tier, a
// few a frame; the models never reach the world; without a GPU nothing is made at all.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/FrameLoop.h"
#include "game/art/PetIconRenderer.h"

using namespace engine;
using game::PetIconRenderer;
using game::PetTier;

namespace {

class PetIconRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::ResetWorld();
        RenderSystem::Init(true);  // the null renderer, as every headless run
        icons = GameObject::Create("PetIconRenderer")->AddComponent<PetIconRenderer>();
        icons->SetKinds(PetTier::Common, std::vector<game::AnimalLookDef>(6));
        icons->SetKinds(PetTier::Legendary, std::vector<game::AnimalLookDef>(1));
        icons->setEggModelBuilder([](PetTier, Transform* parent) { return GameObject::Create("EggModel", parent); });
    }
    void TearDown() override {
        RenderSystem::Shutdown();
        FrameLoop::ResetWorld();
    }
    // Stands in for the GPU: counts the draws per model name and checks where the model stands.
    void Paint() {
        icons->setPainterForTests([this](Camera& cam, GameObject* model, RenderTexture& target) {
            ++draws[model->name()];
            EXPECT_FALSE(model->activeInHierarchy());  // the world's cameras never see it
            EXPECT_FALSE(cam.isActiveAndEnabled());
            EXPECT_GT(target.width(), 0);
            return true;
        });
    }
    static void Frame() { FrameLoop::Step(1.0f / 60); }

    PetIconRenderer* icons = nullptr;
    std::map<std::string, int> draws;
};

}  // namespace

TEST_F(PetIconRendererTest, WithoutAGpuNothingIsMadeAndTheCallersKeepTheirStandIns) {
    EXPECT_EQ(PetIconRenderer::Current(), icons);
    EXPECT_EQ(icons->PetIcon(PetTier::Common, 0), nullptr);
    EXPECT_EQ(icons->EggPicture(PetTier::Rare), nullptr);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(icons->pending(), 0);
    EXPECT_EQ(icons->drawn(), 0);
    EXPECT_EQ(icons->transform()->childCount(), 0);  // not even the stage is built
}

TEST_F(PetIconRendererTest, DrawsEachKindOnceAfterItIsAskedForAFewAFrame) {
    Paint();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(draws.empty());  // nothing asked, nothing drawn: start-up costs nothing

    ui::SpritePtr first = icons->PetIcon(PetTier::Common, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->texture, nullptr);
    EXPECT_EQ(icons->PetIcon(PetTier::Common, 0), first);  // asked twice: one picture
    EXPECT_EQ(icons->pending(), 1);
    EXPECT_TRUE(draws.empty());  // drawn later in the frame, not in the call
    Frame();
    EXPECT_EQ(draws["Icon"], 1);
    EXPECT_EQ(icons->PetIcon(PetTier::Common, 0), first);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(draws["Icon"], 1);  // cached for the session

    // A screen full of new cells: at least one and at most kPerFrame a frame (fewer when the
    // frame's drawing budget runs out, as on a loaded machine) until all are drawn.
    for (int32_t k = 1; k < 6; ++k) icons->PetIcon(PetTier::Common, k);
    icons->PetIcon(PetTier::Legendary, 0);
    EXPECT_EQ(icons->pending(), 6);
    Frame();
    EXPECT_GE(icons->drawn(), 2);
    EXPECT_LE(icons->drawn(), 1 + PetIconRenderer::kPerFrame);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(icons->pending(), 0);
    EXPECT_EQ(draws["Icon"], 7);

    // Egg pictures: one per tier, kept.
    ui::SpritePtr egg = icons->EggPicture(PetTier::Rare);
    ASSERT_NE(egg, nullptr);
    EXPECT_NE(egg, icons->EggPicture(PetTier::Epic));
    EXPECT_EQ(egg, icons->EggPicture(PetTier::Rare));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(draws["EggModel"], 2);
    EXPECT_EQ(icons->drawn(), 9);
    EXPECT_EQ(icons->transform()->Find("IconStage")->childCount(), 1);  // the models are gone: the camera stays
}

TEST_F(PetIconRendererTest, UnknownKindsAndAFailedTargetGiveNoPicture) {
    Paint();
    EXPECT_EQ(icons->PetIcon(PetTier::Common, 6), nullptr);  // past the kinds of the tier
    EXPECT_EQ(icons->PetIcon(PetTier::Common, -1), nullptr);
    EXPECT_EQ(icons->PetIcon(PetTier::Rare, 0), nullptr);  // a tier without kinds
    EXPECT_EQ(icons->PetIcon(static_cast<PetTier>(7), 0), nullptr);
    icons->setEggModelBuilder(nullptr);
    EXPECT_EQ(icons->EggPicture(PetTier::Common), nullptr);

    // The GPU refuses: what was asked stays empty, and nothing more is handed out or drawn.
    icons->setPainterForTests([this](Camera&, GameObject*, RenderTexture&) {
        ++draws["failed"];
        return false;
    });
    EXPECT_NE(icons->PetIcon(PetTier::Common, 1), nullptr);
    EXPECT_NE(icons->PetIcon(PetTier::Common, 2), nullptr);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(draws["failed"], 1);
    EXPECT_EQ(icons->pending(), 0);
    EXPECT_EQ(icons->PetIcon(PetTier::Common, 3), nullptr);
}
