// The shipped world leaves no pinch: between any two solids of a section — walls, gates, props and
// the crystals at their fully grown size — the gap is either closed or wide enough for the player,
// and no prop stands on a shop pad, an egg or the egg platform.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterContent.h"
#include "game/content/ContentDefs.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/PropClearanceContent.h"
#include "game/world/CrystalBuilder.h"
#include "game/world/CrystalContent.h"
#include "game/world/WorldBuilder.h"
#include "tests/game/core/CoreTestSupport.h"

using namespace engine;
using namespace game;

namespace {

// A solid's footprint on the ground: a box (half extents) or, with `radius`, a circle.
struct Solid {
    std::string name;
    Vector2 c, h;
    float radius = 0;
};

float Gap(const Solid& a, const Solid& b) {
    if (a.radius > 0 && b.radius > 0) return (a.c - b.c).magnitude() - a.radius - b.radius;
    if (a.radius > 0) return Gap(b, a);
    const float ex = std::max(0.0f, std::abs(a.c.x - b.c.x) - a.h.x - b.h.x);
    const float ez = std::max(0.0f, std::abs(a.c.y - b.c.y) - a.h.y - b.h.y);
    return std::sqrt(ex * ex + ez * ez) - b.radius;
}

class PropClearanceTest : public game::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        PhysicsWorld::Reset();
        if (!GameContent::loaded()) GameContent::Load(SHARDPAWS_CONTENT_DIR);
    }
    void TearDown() override {
        WorldTest::TearDown();
        PhysicsWorld::Reset();
    }

    // Every pinch of the world built with `clearance`: "a | b: gap" for each pair of solids in one
    // section whose gap is open but narrower than `width`.
    static std::vector<std::string> Pinches(const PropClearance& clearance, float width) {
        const ContentDefs& content = GameContent::defs();
        GameObject* root = GameObject::Create("World");
        const WorldLayout layout = WorldBuilder::Build(root->transform(), content.Get<WorldDef>(), clearance);
        std::vector<BoxCollider*> boxes;
        root->GetComponentsInChildren(boxes, true);
        std::vector<Solid> solids;
        for (const BoxCollider* b : boxes) {
            if (b->isTrigger() || b->gameObject()->layer() != WorldBuilder::kSolidLayer) continue;
            const Vector3 p = b->transform()->position() + b->center();
            solids.push_back({b->gameObject()->name(), {p.x, p.z}, {b->size().x * 0.5f, b->size().z * 0.5f}});
        }
        const CrystalsDef& crystals = content.Get<CrystalsDef>();
        for (size_t s = 0; s < crystals.sections.size() && s < layout.sections.size(); ++s) {
            const float footprint = CrystalBuilder::Footprint(crystals.sections[s].look);
            const float mid = (layout.sections[s].zMin + layout.sections[s].zMax) * 0.5f;
            for (const Vector2& p : crystals.sections[s].spawnPoints)
                solids.push_back({"Crystal", {p.x, mid + p.y}, {}, footprint * PropClearanceContent::kCrystalGrowth * std::sqrt(0.5f)});
        }
        std::vector<std::string> out;
        for (size_t i = 0; i < solids.size(); ++i)
            for (size_t j = i + 1; j < solids.size(); ++j) {
                const float g = Gap(solids[i], solids[j]);
                if (g > 0.01f && g < width)
                    out.push_back(solids[i].name + " (" + std::to_string(solids[i].c.x) + ", " + std::to_string(solids[i].c.y) +
                                  ") | " + solids[j].name + " (" + std::to_string(solids[j].c.x) + ", " +
                                  std::to_string(solids[j].c.y) + "): " + std::to_string(g));
            }
        return out;
    }
};

TEST_F(PropClearanceTest, NoGapBetweenSolidsIsOpenButNarrowerThanThePlayer) {
    const ContentDefs& content = GameContent::defs();
    const float width = 2.0f * content.Get<CharactersDef>().player.capsuleRadius + 0.1f;
    const PropClearance clearance = PropClearanceContent::From(content);
    EXPECT_GT(clearance.passage, width);
    for (const std::string& p : Pinches(clearance, width)) ADD_FAILURE() << p;
    // The same props placed with no regard for what stands among them leave such pinches (the
    // crystal at (-4.1, 112.8) in the fourth section and the stone beside it among them).
    EXPECT_FALSE(Pinches(PropClearance{.passage = 0.0f, .spots = {}}, width).empty());
}

TEST_F(PropClearanceTest, NoPropStandsOnAPadAnEggOrThePlatform) {
    const ContentDefs& content = GameContent::defs();
    const PropClearance clearance = PropClearanceContent::From(content);
    GameObject* root = GameObject::Create("World");
    const WorldLayout layout = WorldBuilder::Build(root->transform(), content.Get<WorldDef>(), clearance);
    size_t checked = 0;
    for (size_t s = 0; s < layout.sections.size(); ++s) {
        const SectionLayout& sec = layout.sections[s];
        const float mid = (sec.zMin + sec.zMax) * 0.5f;
        std::vector<MeshRenderer*> pieces;
        sec.root->gameObject()->GetComponentsInChildren(pieces, true);
        for (const KeepClearSpot& spot : clearance.spots) {
            if (spot.section != static_cast<int32_t>(s) || spot.solid) continue;
            ++checked;
            for (const MeshRenderer* r : pieces) {
                const std::string& n = r->gameObject()->name();
                if (n == "Ground" || n == "Land" || n == "Tuft" || n == "Pebble" || n.rfind("Wall", 0) == 0) continue;
                const Bounds b = r->bounds();
                if (std::abs(b.center.x) > sec.halfWidth) continue;  // beyond the walls
                const float ex = std::max(0.0f, std::abs(spot.x - b.center.x) - b.extents.x);
                const float ez = std::max(0.0f, std::abs(mid + spot.z - b.center.z) - b.extents.z);
                EXPECT_GT(std::sqrt(ex * ex + ez * ez), spot.radius)
                    << n << " at (" << b.center.x << ", " << b.center.z << ") stands on the spot at (" << spot.x << ", "
                    << mid + spot.z << ") of section " << s;
            }
        }
    }
    EXPECT_GT(checked, 8u);  // the pads, the eggs and the platform of the shipped content
}

}  // namespace
