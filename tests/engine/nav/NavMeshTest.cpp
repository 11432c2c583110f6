/*
 * Bakes small floors and checks the paths, position queries and failures that come out of them.
 * Each test describes its world as boxes, triangles or scene sources, bakes it, and then queries
 * the one shared NavMesh, which the fixture clears around each test. A successful bake replaces
 * that navmesh and a failed one leaves it alone. Agents appear only where a test needs to show
 * that a walker notices a new bake or a switched area, which takes a frame step after the change.
 */
#include "NavFixture.h"

namespace nav_test {

// The same floor and wall given three ways: boxes, scene sources, and hand-made floor triangles.
TEST_F(NavTest, PathGoesAroundTheObstacleWhateverTheInput) {
    for (int style = 0; style < 3; ++style) {
        SCOPED_TRACE(style);
        // Drops the objects of the previous round, so sources left in the scene cannot reach the
        // next bake.
        FrameLoop::ResetWorld();
        NavMeshBuildInput in;
        if (style == 0) {
            in = WallWorld();
        } else if (style == 1) {
            // This source is given no size, so the 20 x 1 x 20 box comes from the object's scale.
            // Centred at y = -0.5 and 1 high, its top lies at y = 0, like the other two floors.
            GameObject* ground = GameObject::Create("Ground");
            ground->transform()->setPosition({0, -0.5f, 0});
            ground->transform()->setLocalScale({20, 1, 20});
            ground->AddComponent<NavMeshSource>(NavMeshSource::Kind::Walkable);
            GameObject* wall = GameObject::Create("Wall");
            wall->transform()->setPosition({0, 1, 0});
            wall->AddComponent<NavMeshSource>(NavMeshSource::Kind::Obstacle, Vector3{kWallHalfX * 2, 2, kWallHalfZ * 2});
            // This 30 x 30 box would cover the whole floor if it were collected, so a successful
            // bake shows that disabled sources are skipped.
            GameObject* ignored = GameObject::Create("Unused");
            ignored->AddComponent<NavMeshSource>(NavMeshSource::Kind::Obstacle, Vector3{30, 4, 30})->setEnabled(false);
        } else {
            in.collectSceneSources = false;
            in.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
            in.triangles = {0, 3, 2, 0, 2, 1};  // (v1 - v0) x (v2 - v0) points up
            in.AddObstacle({0, 1, 0}, {kWallHalfX * 2, 2, kWallHalfZ * 2});
        }
        BakeOrFail(in);
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({1, 0, -5}, {-1, 0, 5}, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
        // Both ends plus at least one bend: a path with only two corners would run straight
        // through the wall.
        ASSERT_GE(path.corners.size(), 3u);
        EXPECT_NEAR(Vector3::Distance(path.corners.front(), {1, 0, -5}), 0.0f, 0.2f);
        EXPECT_NEAR(Vector3::Distance(path.corners.back(), {-1, 0, 5}), 0.0f, 0.2f);
        // Recast smooths the carved outline by up to a cell or so, so a 0.5 radius keeps at least 0.35.
        EXPECT_FALSE(PathTouchesWall(path.corners, 0.35f)) << "corners keep the agent's clearance from the wall";
        // The tightest way round a wall end measures about 14.5, against 10.2 for the straight
        // line. The upper bound leaves room for the agent's clearance but not for a wandering
        // route.
        EXPECT_GT(path.Length(), 14.0f);
        EXPECT_LT(path.Length(), 17.0f);
    }
}

TEST_F(NavTest, OffMeshAndUnreachableTargetsAreRejectedOrClamped) {
    NavMeshBuildInput in = WallWorld();
    // The island spans x 27..33 while the main floor ends at x = 10, which leaves a gap of 17 with
    // no floor.
    in.AddWalkable({30, -0.5f, 0}, {6, 1, 6});  // an island nobody can walk to
    BakeOrFail(in);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 0.3f, 3}, hit, 1.0f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.01f) << "a floor at y = 0 lies exactly on the navmesh";
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 14}, hit, 2.0f)) << "4.5 m beyond the floor's edge";
    // The same point as above, but a reach of 6 covers the roughly 4.7 to the nearest navmesh.
    // This overload takes the distance before the hit.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 14}, 6.0f, hit));
    EXPECT_NEAR(hit.position.z, 9.3f, 0.2f) << "the edge less the agent radius (and a cell for the ledge)";

    NavMeshPath path;
    // The target lies 50 beyond the floor's edge. A failed call must also leave the path invalid
    // and without corners, so a caller cannot follow old ones.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 60}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());

    // A target inside the wall ends at the nearest floor beside it.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_LT(Vector3::Distance(path.corners.back(), {0, 0, 0}), 1.5f);
    // With a margin of 0, InsideWall is true only for points within the wall's own footprint.
    EXPECT_FALSE(InsideWall(path.corners.back(), 0.0f));

    // The island: a partial path to the reachable point nearest to it.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {30, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The floor's edge is at x = 10 and the navmesh stops short of it by the agent radius, so the
    // path should end a little above 9.
    EXPECT_LT(path.corners.back().x, 10.0f);
    EXPECT_GT(path.corners.back().x, 8.5f);
}

TEST_F(NavTest, BakeFailuresKeepThePreviousNavmesh) {
    LogCapture cap;
    NavMeshBuildInput nothing;
    nothing.collectSceneSources = false;
    EXPECT_FALSE(NavMesh::Bake(nothing).success);
    // Holds because the fixture cleared the navmesh: the failed bake had nothing older to keep.
    EXPECT_FALSE(NavMesh::isBaked());
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));

    BakeOrFail(WallWorld());
    uint32_t v = NavMesh::version();
    // The 6 x 6 obstacle stands on a 4 x 4 floor, so there is input to bake but no walkable ground
    // left.
    NavMeshBuildInput covered;
    covered.collectSceneSources = false;
    covered.AddWalkable({0, -0.5f, 0}, {4, 1, 4});
    covered.AddObstacle({0, 1, 0}, {6, 2, 6});
    NavMeshBuildResult r = NavMesh::Bake(covered);
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(cap.Contains("NavMesh bake failed", LogLevel::Error));
    // An unchanged version tells its readers that the navmesh they planned on still stands.
    EXPECT_EQ(NavMesh::version(), v);
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path)) << "the old navmesh is still there";

    // One vertex but three indices: 1 and 2 point past the end, and the bake must reject them.
    NavMeshBuildInput bad;
    bad.collectSceneSources = false;
    bad.vertices = {{0, 0, 0}};
    bad.triangles = {0, 1, 2};
    EXPECT_FALSE(NavMesh::Bake(bad).success);
}

// A locked barrier across the whole floor; opening the section switches it off and re-bakes.
TEST_F(NavTest, RebakeWithoutTheBarrierOpensThePath) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<NavMeshSource>(NavMeshSource::Kind::Walkable, Vector3{20, 1, 20});
    GameObject* barrier = GameObject::Create("Barrier");
    barrier->transform()->setPosition({0, 1, 0});
    // The barrier is 22 wide on a floor of 20, so there is no way round either end.
    barrier->AddComponent<NavMeshSource>(NavMeshSource::Kind::Obstacle, Vector3{22, 2, 1});
    // A default input collects the sources in the scene, which is how the barrier is found here
    // and left out later.
    BakeOrFail(NavMeshBuildInput{});

    GameObject* pet = GameObject::Create("Pet");
    pet->transform()->setPosition({0, 0, -5});
    auto* agent = pet->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    Frames(120);
    // The barrier's near face is at z = -0.5, so the agent must still be on its own side after two
    // seconds.
    EXPECT_LT(pet->transform()->position().z, -0.5f) << "stopped at the barrier";

    barrier->SetActive(false);
    NavMeshBuildResult r = NavMesh::Bake(NavMeshBuildInput{});
    ASSERT_TRUE(r.success);
    // Zero obstacles shows that a source on an inactive object is not collected.
    EXPECT_EQ(r.obstacleCount, 0);
    EXPECT_GT(r.milliseconds, 0.0f);
    // The agent picks up the new navmesh during a step, so one frame must pass before its path
    // status is read. SetDestination is not called again.
    Frames(1);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete) << "the agent re-planned on the new navmesh";
    Frames(240);
    EXPECT_NEAR(Vector3::Distance(pet->transform()->position(), {0, 0, 5}), 0.0f, 0.05f);
}

}  // namespace nav_test

namespace nav_test {

// A wall across the floor with a doorway whose floor is area 5. Switched off, the doorway is out of
// every path, position query and agent move at once; switched on again the agent that waited goes
// through. The switch outlives a bake; Clear forgets it.
TEST_F(NavTest, ADoorwayAreaSwitchedOffIsLeftOutUntilSwitchedOn) {
    constexpr int32_t kDoor = 5;
    NavMeshBuildInput in;
    in.collectSceneSources = false;
    in.AddWalkable({0, -0.5f, 0}, {20, 1, 20});
    // The two boxes cover x -10..-2 and 2..10, leaving a doorway 4 wide in the middle.
    in.AddObstacle({-6, 1, 0}, {8, 2, 1});
    in.AddObstacle({6, 1, 0}, {8, 2, 1});
    // The area fills the doorway's width and is 1.2 deep against the wall's 1, so it reaches
    // slightly past both faces and leaves no ordinary floor joining the two sides.
    in.AddArea(kDoor, {0, 0, 0}, {4, 1, 1.2f});
    const NavMeshBuildResult r = NavMesh::Bake(in);
    ASSERT_TRUE(r.success) << r.error;
    EXPECT_EQ(r.areaCount, 1);
    EXPECT_GT(NavMesh::AreaPolygonCount(kDoor), 0);

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The straight line is 10 long; half a metre is allowed for small bends.
    EXPECT_LT(path.Length(), 10.5f) << "straight through the doorway";

    const uint32_t before = NavMesh::version();
    NavMesh::SetAreaEnabled(kDoor, false);
    EXPECT_FALSE(NavMesh::IsAreaEnabled(kDoor));
    // Switching an area raises the version although nothing was baked.
    EXPECT_GT(NavMesh::version(), before);
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().z, -0.5f);
    NavMeshHit hit;
    // The area reaches 0.6 from its centre line, so a search of 0.4 finds no other floor to settle
    // on.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.4f)) << "the doorway is not walkable";

    GameObject* pet = GameObject::Create("Pet");
    pet->transform()->setPosition({0, 0, -5});
    auto* agent = pet->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    Frames(180);
    EXPECT_LT(pet->transform()->position().z, -0.5f) << "waits before the doorway";

    // A bake keeps the doorway shut.
    ASSERT_TRUE(NavMesh::Bake(in).success);
    EXPECT_FALSE(NavMesh::IsAreaEnabled(kDoor));
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);

    // The agent still has its destination from before the switch, so opening the doorway is enough
    // to send it on.
    NavMesh::SetAreaEnabled(kDoor, true);
    Frames(240);
    EXPECT_NEAR(Vector3::Distance(pet->transform()->position(), {0, 0, 5}), 0.0f, 0.1f) << "went through once open";

    // Switched off again first, so that the check after Clear proves the switch was forgotten and
    // not merely left on.
    NavMesh::SetAreaEnabled(kDoor, false);
    NavMesh::Clear();
    EXPECT_TRUE(NavMesh::IsAreaEnabled(kDoor));
    // Numbers outside the areas are refused, at the switch and at the bake.
    LogCapture log;
    NavMesh::SetAreaEnabled(0, false);
    NavMesh::SetAreaEnabled(NavMesh::MaxArea + 1, false);
    in.AddArea(NavMesh::MaxArea + 1, {0, 0, 5}, {2, 1, 2});
    // Only the doorway counts. The area with the number past MaxArea is dropped without failing
    // the bake, and adds the third warning to the two from the switch.
    EXPECT_EQ(NavMesh::Bake(in).areaCount, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

}  // namespace nav_test
