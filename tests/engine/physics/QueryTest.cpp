/*
 * Checks sphere overlaps and raycasts against boxes, spheres and capsules placed at known
 * distances. No test here advances the simulation, so a query has to see colliders, and later
 * changes to their transforms, without a step in between. Expected values come from the surfaces
 * of the shapes, and layers and masks decide which objects may be found.
 */
#include "PhysicsFixture.h"

#include <algorithm>

namespace physics_test {

namespace {
// Reads only the first n entries, because the query fills no more than that. Sorting the names
// keeps the tests independent of the order in which hits are reported.
std::vector<std::string> Names(Collider** hits, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(hits[i]->gameObject()->name());
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

// A crystal row: queries see shapes, masks and triggers as the hunting pets and magnets need.
TEST_F(PhysicsTest, OverlapSphereHonoursShapesMasksAndTriggers) {
    const int crystal = 8, gold = 11;
    Box(Object("BoxCrystal", {3, 0, 0}, crystal), {1, 1, 1});                 // nearest face 2.5 away
    Sphere(Object("RoundCrystal", {0, 0, 4}, crystal), 1.0f);                 // surface 3 away
    // The last argument lays the capsule along z, so its side faces the origin at 3 - 0.5 = 2.5.
    // Lying along x, its end would be only 1.5 away and already be found at radius 2.4.
    auto* cap = Object("Coin", {-3, 0, 0}, gold)->AddComponent<CapsuleCollider>(0.5f, 3.0f, 2);
    cap->setIsTrigger(true);                                                   // surface 2.5 away
    // This box and the inactive one start only 0.5 from the origin, so either would show up in the
    // unmasked rows if switched-off colliders were not skipped.
    Box(Object("Disabled", {0, 0, 1}, crystal), {1, 1, 1})->setEnabled(false);
    GameObject* off = Object("Inactive", {0, 0, -1}, crystal);
    Box(off, {1, 1, 1});
    off->SetActive(false);

    struct Case {
        float radius;
        int32_t mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    };
    const int32_t crystals = 1 << crystal, both = crystals | (1 << gold);
    // Radii equal to a surface distance count as touching: 2.5 finds the box and the coin, 2.4
    // finds neither. The coin is a trigger, so it disappears under Ignore even though the mask
    // admits it.
    const Case cases[] = {
        {2.4f, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, {}},
        {2.5f, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, {"BoxCrystal", "Coin"}},
        {2.5f, crystals, QueryTriggerInteraction::UseGlobal, {"BoxCrystal"}},
        {2.5f, both, QueryTriggerInteraction::Ignore, {"BoxCrystal"}},
        {3.0f, crystals, QueryTriggerInteraction::UseGlobal, {"BoxCrystal", "RoundCrystal"}},
        {10.0f, 1 << 5, QueryTriggerInteraction::UseGlobal, {}},
    };
    Collider* hits[5];
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " mask " << c.mask);
        int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, c.radius, hits, 5, c.mask, c.triggers);
        EXPECT_EQ(Names(hits, n), c.expected);
    }
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 3.0f, crystals));
    // A buffer without room, or none at all, yields zero hits although the sphere encloses the
    // whole scene.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 100.0f, hits, 0), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 100.0f, nullptr, 5), 0);
}

TEST_F(PhysicsTest, OverlapSphereStopsAtTheBufferAndSeesMovesAtOnce) {
    for (int i = 0; i < 8; ++i) Sphere(Object("Crystal", {static_cast<float>(i), 0, 0}, 8), 0.4f);
    Collider* hits[5];
    // All eight spheres are in range, but the array holds five. The capacity comes from the
    // array's type.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3{3.5f, 0, 0}, 10.0f, hits), 5);

    // A 45° box: the sphere at its corner's diagonal touches, the same distance along an axis does not.
    GameObject* rotated = Object("Rotated", {20, 0, 0}, 3);
    rotated->transform()->setRotation(Quaternion::Euler(0, 45, 0));
    Box(rotated, {2, 2, 2});
    const int32_t mask = 1 << 3;
    // Turned by 45°, the corner reaches sqrt(2), about 1.41, along x, so the sphere's centre is
    // 0.2 from it and the radius of 0.25 touches.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({20 + 1.41f + 0.2f, 0, 0}, 0.25f, hits, 5, mask), 1);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({20, 0, 1.0f + 0.3f}, 0.25f, hits, 5, mask), 1);
    // This centre lies inside the box's axis-aligned bounds but about 0.7 from its nearest turned
    // face, so a test against the bounds alone would report a false hit.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({20 + 1.2f, 0, 1.2f}, 0.25f, hits, 5, mask), 0);

    rotated->transform()->setPosition({40, 0, 0});
    rotated->transform()->setLocalScale({2, 2, 2});
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({20, 0, 0}, 1.0f, hits, 5, mask), 0);
    // Doubling the scale moves the corner out to 2.83, which leaves a gap of 0.1 to a sphere of
    // radius 0.2.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({40 + 2.83f + 0.1f, 0, 0}, 0.2f, hits, 5, mask), 1);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestEntryOnTheMask) {
    Box(Object("Near", {0, 0, 5}, 1), {2, 2, 2});
    Sphere(Object("Far", {0, 0, 10}, 0), 1.0f);
    auto* cap = Object("Pillar", {0, 0, -5}, 0)->AddComponent<CapsuleCollider>(0.5f, 4.0f);
    (void)cap;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Near");
    // The front face is at 5 - 1 = 4, and its normal points back towards the ray's origin.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // The mask admits layer 0 only, so the ray passes through the nearer box on layer 1 and enters
    // the sphere at 10 - 1 = 9.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit, 1 << 0));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Far");
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-4f);
    // The length is a hard limit, here 0.1 short of the first face.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f, hit));

    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Pillar");
    // The upright pillar is met on its side, one radius before its axis: 5 - 0.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 10, -5}, {0, -1, 0}, 100.0f, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f) << "the top cap of the 4 m pillar";

    // Starting inside a collider does not hit it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, 100.0f, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Far");
}

}  // namespace physics_test
