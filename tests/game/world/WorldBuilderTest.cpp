// The shipped world holds bodies of the player's and the pets' size against every solid it builds;
// a collision matrix that would let them through is reported; content's kill height is checked; a
// body that still falls out is put back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>


#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "game/content/ContentReader.h"
#include "game/core/TextResources.h"
#include "game/world/CollisionMatrix.h"
#include "game/world/FallRecoveryController.h"
#include "game/world/WorldBuilder.h"
#include "tests/game/core/CoreTestSupport.h"

using namespace engine;
using game::FallRecoveryController;
using game::TextResources;
using game::WorldBuilder;
using game::WorldLayout;

namespace {

constexpr float kRadius = 0.45f;  // the player's capsule (content/settings.json)
constexpr float kHeight = 1.4f;
constexpr float kSpeed = 6.0f;    // a full stick: moveSpeed 300 x 0.02 s

// The layer matrix as the game scene applies it from content/physics.json.
void ApplyShippedMatrix() { game::CollisionMatrix::Apply(game::ContentReader("physics")); }

class WorldBuilderTest : public game::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        PhysicsWorld::Reset();
        Physics::ResetCollisionMatrix();
        Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
    }
    void TearDown() override {
        WorldTest::TearDown();
        PhysicsWorld::Reset();
        Physics::ResetCollisionMatrix();
        Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
    }

    static GameObject* Capsule(int32_t layer, Vector3 feet) {
        GameObject* go = GameObject::Create("Walker");
        go->setLayer(layer);
        go->transform()->setPosition(feet);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setFreezeRotation(true);
        go->AddComponent<CapsuleCollider>(kRadius, kHeight)->setCenter({0, kHeight * 0.5f, 0});
        return go;
    }

    // Whether a player-sized capsule fits at `feet` without touching a solid other than `except`.
    static bool Clear(Vector3 feet, const Collider* except) {
        Collider* hits[8];
        const int32_t mask = 1 << WorldBuilder::kSolidLayer;
        for (float h : {kRadius + 0.05f, kHeight - kRadius}) {
            const int n = Physics::OverlapSphereNonAlloc(feet + Vector3(0, h, 0), kRadius, hits, mask);
            for (int i = 0; i < n; ++i)
                if (hits[i] != except) return false;
        }
        return true;
    }
};

struct Approach {
    const BoxCollider* solid;
    Vector3 dir;        // walking direction (unit, horizontal)
    float stop;         // expected coordinate along dir's axis when standing at the face
    GameObject* walker;
};

// Every wall, end wall, gate wall, closed door, tree, cactus and rock: a body walked at it from each open side
// ends standing at its face with its feet where they were. Pets are checked with the same body on
// their own layer.
TEST_F(WorldBuilderTest, EverySolidStopsPlayerAndPetBodiesFromEachOpenSide) {
    ApplyShippedMatrix();
    LogCapture log;
    GameObject* root = GameObject::Create("World");
    const WorldLayout layout = WorldBuilder::Build(root->transform());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_FALSE(layout.sections.empty());

    std::vector<const BoxCollider*> solids;
    std::map<std::string, int> kinds;
    std::vector<BoxCollider*> boxes;
    SceneManager::FindObjectsOfType(boxes);
    for (const char* name : {"WallBody", "EndWallBody", "GateBody", "DoorBody", "TreeBody", "PineBody", "CactusBody", "RockBody"}) {
        for (BoxCollider* box : boxes) {
            if (box->gameObject()->name() != name) continue;
            EXPECT_EQ(box->gameObject()->layer(), WorldBuilder::kSolidLayer) << name;
            solids.push_back(box);
            ++kinds[name];
        }
    }
    for (const char* name : {"WallBody", "EndWallBody", "GateBody", "DoorBody", "TreeBody", "PineBody", "CactusBody", "RockBody"})
        EXPECT_GT(kinds[name], 0) << "the shipped world has no " << name;

    const Vector3 dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    int tried = 0;
    for (int32_t layer : {TextResources::LAYER_PLAYER, TextResources::LAYER_PET}) {
        for (const Vector3& dir : dirs) {
            // One round per direction: every solid at once, each with its own walker 1.2 units off.
            std::vector<Approach> round;
            for (const BoxCollider* box : solids) {
                const Bounds b = box->bounds();
                const bool alongX = dir.x != 0.0f;
                // A side wall's ends meet the next section's wall; an end wall's ends are in the side walls.
                const std::string& name = box->gameObject()->name();
                if ((name == "WallBody" && !alongX) || (name == "EndWallBody" && alongX)) continue;
                const float face = alongX ? (dir.x > 0 ? b.min().x : b.max().x) : (dir.z > 0 ? b.min().z : b.max().z);
                const float sign = alongX ? dir.x : dir.z;
                const float stop = face - sign * kRadius;
                // Aim at the middle of the face, but stay inside the play field for the long walls.
                Vector3 feet = b.center;
                feet.y = 0.0f;
                const float hw = layout.sections.front().halfWidth - kRadius - 0.1f;
                if (alongX) feet.z = std::fmin(std::fmax(feet.z, layout.sections.front().zMin + 2.0f), layout.sections.back().zMax - 2.0f);
                else feet.x = std::fmin(std::fmax(feet.x, -hw), hw);
                // A prop against a wall may show only part of a face to the field: aim square at it or skip it.
                if (!alongX && std::fabs(feet.x - b.center.x) > b.extents.x - 0.1f) continue;
                if (alongX) feet.x = stop - sign * 1.2f;
                else feet.z = stop - sign * 1.2f;
                // Skip sides that face outward or are blocked by another solid on the way.
                bool open = std::fabs(feet.x) <= hw && feet.z > layout.sections.front().zMin && feet.z < layout.sections.back().zMax;
                for (float k = 0.0f; open && k <= 1.2f; k += 0.1f) open = Clear(feet + dir * k, box);
                if (!open) continue;
                round.push_back({box, dir, stop, Capsule(layer, feet)});
            }
            for (int step = 0; step < 60; ++step) {
                for (const Approach& a : round) {
                    auto* rb = a.walker->GetComponent<Rigidbody>();
                    const Vector3 v = rb->velocity();
                    rb->setVelocity({a.dir.x * kSpeed, v.y, a.dir.z * kSpeed});
                }
                Frames(1, 0.02f);
            }
            for (const Approach& a : round) {
                const Vector3 p = a.walker->transform()->position();
                const float along = a.dir.x != 0.0f ? p.x : p.z;
                const Vector3 c = a.solid->bounds().center;
                EXPECT_NEAR(along, a.stop, 0.03f) << a.solid->gameObject()->name() << " at (" << c.x << ", " << c.z
                                                   << ") walked (" << a.dir.x << ", " << a.dir.z << ") on layer " << layer;
                EXPECT_NEAR(p.y, 0.0f, 0.02f) << a.solid->gameObject()->name() << " at (" << c.x << ", " << c.z << ")";
                Object::DestroyImmediate(a.walker);
                ++tried;
            }
        }
    }
    // Most sides of most solids are open; a handful near walls are not.
    EXPECT_GT(tried, static_cast<int>(solids.size()) * 2 * 2);
}

// A matrix under which characters would pass through the floor or the solids is reported, naming the
// file to fix; the shipped one is not.
TEST_F(WorldBuilderTest, ALayerThatLetsCharactersThroughIsReported) {
    struct Case { int32_t layer, other; bool reported; };
    const Case cases[] = {
        {WorldBuilder::kSolidLayer, TextResources::LAYER_PLAYER, true},
        {WorldBuilder::kSolidLayer, TextResources::LAYER_PET, true},
        {WorldBuilder::kFloorLayer, TextResources::LAYER_PLAYER, true},
        {WorldBuilder::kSolidLayer, TextResources::LAYER_GOLD, false},
    };
    for (const Case& c : cases) {
        FrameLoop::ResetWorld();
        Physics::ResetCollisionMatrix();
        Physics::IgnoreLayerCollision(c.layer, c.other);
        LogCapture log;
        WorldBuilder::Build(GameObject::Create("World")->transform());
        EXPECT_EQ(log.Count(LogLevel::Error), c.reported ? 1 : 0) << c.layer << " vs " << c.other;
        EXPECT_EQ(log.Contains("content/physics.json"), c.reported) << c.layer << " vs " << c.other;
    }
    FrameLoop::ResetWorld();
    ApplyShippedMatrix();
    EXPECT_TRUE(WorldBuilder::StopsCharacters(WorldBuilder::kSolidLayer));
    EXPECT_TRUE(WorldBuilder::StopsCharacters(WorldBuilder::kFloorLayer));
}

TEST_F(WorldBuilderTest, KillHeightComesFromContentAndMustLieBelowTheGround) {
    {
        const WorldLayout layout = WorldBuilder::Build(GameObject::Create("World")->transform());
        EXPECT_FLOAT_EQ(layout.killHeight, -10.0f);
    }
    const std::filesystem::path dir = std::filesystem::path(game::testing::TestDataDir()) / "world-content";
    std::filesystem::create_directories(dir);
    struct Case { const char* value; float killHeight; bool reported; };
    const Case cases[] = {{"-4", -4.0f, false}, {"0", -10.0f, true}, {"3", -10.0f, true}, {"\"low\"", -10.0f, true}};
    for (const Case& c : cases) {
        FrameLoop::ResetWorld();
        std::ofstream(dir / "world.json") << R"({"sections": [{"name": "A"}], "killHeight": )" << c.value << "}";
        Application::SetContentPath(dir.string());
        LogCapture log;
        const WorldLayout layout = WorldBuilder::Build(GameObject::Create("World")->transform());
        EXPECT_FLOAT_EQ(layout.killHeight, c.killHeight) << c.value;
        EXPECT_EQ(log.Contains("killHeight"), c.reported) << c.value;
    }
}

// A body that leaves the world anyway comes back to where it started, standing still, with a warning.
TEST_F(WorldBuilderTest, ABodyBelowTheKillHeightIsPutBackAtItsStart) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->setPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>(Vector3(4, 1, 4));
    GameObject* walker = Capsule(TextResources::LAYER_PLAYER, {1, 0, 1});
    walker->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    auto* guard = walker->AddComponent<FallRecoveryController>();
    guard->killHeight = -10.0f;
    auto* rb = walker->GetComponent<Rigidbody>();
    Frames(1, 0.02f);

    LogCapture log;
    float lowest = 0.0f;
    for (int step = 0; step < 150 && guard->recoveries() == 0; ++step) {
        const Vector3 v = rb->velocity();
        rb->setVelocity({kSpeed, v.y, 0});  // off the floor's edge
        Frames(1, 0.02f);
        lowest = std::fmin(lowest, walker->transform()->position().y);
    }
    ASSERT_EQ(guard->recoveries(), 1);
    EXPECT_GT(lowest, -11.0f) << "caught within a step of the line";
    // Back at the start; the physics step after the recovery may have settled it by a hair.
    EXPECT_LT(Vector3::Distance(walker->transform()->position(), {1, 0, 1}), 1e-3f);
    EXPECT_LT(rb->velocity().magnitude(), 1e-3f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Walker fell out of the world"));
    Frames(10, 0.02f);
    EXPECT_NEAR(walker->transform()->position().y, 0.0f, 0.02f) << "stands on the floor again";
    EXPECT_NEAR(walker->transform()->eulerAngles().y, 90.0f, 0.1f);

    // A position that is not a number is lost too.
    walker->transform()->setPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    Frames(1, 0.02f);
    EXPECT_EQ(guard->recoveries(), 2);
    EXPECT_LT(Vector3::Distance(walker->transform()->position(), {1, 0, 1}), 1e-3f);
}

}  // namespace

// The tufts and pebbles strewn over each section's ground stay inside its walls, lie on the ground
// and have no body: nothing for the player or a pet to catch on, nothing in the navmesh bake.
TEST_F(WorldBuilderTest, GroundTuftsLieInsideTheWallsWithoutBodies) {
    ApplyShippedMatrix();
    const WorldLayout layout = WorldBuilder::Build(GameObject::Create("World")->transform());
    ASSERT_FALSE(layout.sections.empty());
    for (const game::SectionLayout& sec : layout.sections) {
        int strewn = 0;
        for (int32_t c = 0; c < sec.root->childCount(); ++c) {
            GameObject* go = sec.root->GetChild(c)->gameObject();
            if (go->name() != "Tuft" && go->name() != "Pebble") continue;
            ++strewn;
            const Vector3 p = go->transform()->position();
            EXPECT_LT(std::fabs(p.x), sec.halfWidth) << sec.name;
            EXPECT_GT(p.z, sec.zMin) << sec.name;
            EXPECT_LT(p.z, sec.zMax) << sec.name;
            EXPECT_NEAR(p.y, 0.0f, 0.05f) << sec.name;
            EXPECT_EQ(go->GetComponent<Collider>(), nullptr) << sec.name;
            EXPECT_EQ(go->GetComponent<NavMeshSource>(), nullptr) << sec.name;
        }
        EXPECT_GT(strewn, 0) << sec.name << ": the shipped world strews tufts over every section";
    }
}
