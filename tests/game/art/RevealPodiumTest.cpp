#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/FrameLoop.h"
#include "game/art/RevealPodium.h"

using namespace engine;
using namespace game;

namespace {

// Every face of the pedestal looks out of it (away from the axis, or up on the ledges and the top):
// a face wound the other way is culled and leaves a hole in the stand.
TEST(RevealPodiumTest, PedestalFacesLookOutAndItsTopIsTheStageFloor) {
    const MeshPtr m = RevealPodium::PedestalMesh(24);
    ASSERT_GT(m->triangleCount(), 0);
    for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
        const Vector3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]], c = m->positions[m->indices[t + 2]];
        const Vector3 f = Vector3::Cross(b - a, c - a);
        const Vector3 mid = (a + b + c) / 3.0f;
        const Vector3 out = Vector3(mid.x, 0.0f, mid.z).normalized();
        EXPECT_GT(Vector3::Dot(f, out) + std::max(0.0f, f.y), 0.0f) << "triangle " << t / 3;
        EXPECT_GE(f.y, -1e-6f) << "triangle " << t / 3 << " faces down";
    }
    const Bounds& bb = m->bounds();
    EXPECT_NEAR(bb.max().y, 0.0f, 1e-5f);
    EXPECT_NEAR(bb.min().y, -RevealPodium::kHeight, 1e-5f);
    EXPECT_NEAR(bb.max().x, RevealPodium::kBaseRadius, 1e-3f);
}

TEST(RevealPodiumTest, TiersTintThePedestalApart) {
    FrameLoop::ResetWorld();
    RevealPodium* podium = RevealPodium::Build(GameObject::Create("Stage")->transform());
    podium->Tint(Color::Hex(0x2E9BF0));
    const Color rare = podium->bodyMaterial()->color;
    podium->Tint(Color::Hex(0xFFB21E));
    const Color legendary = podium->bodyMaterial()->color;
    EXPECT_GT(rare.b, rare.r);
    EXPECT_GT(legendary.r, legendary.b);
    // Sparkles spiral and stay near the pet whatever the time.
    for (float t : {0.0f, 1.3f, 100.7f}) {
        podium->Animate(t);
        for (Transform* s : podium->transform()->Find("Sparkles")->children()) {
            const Vector3 p = s->localPosition();
            EXPECT_LT(std::sqrt(p.x * p.x + p.z * p.z), RevealPodium::kBaseRadius);
            EXPECT_GE(p.y, 0.0f);
        }
    }
    FrameLoop::ResetWorld();
}

}  // namespace
