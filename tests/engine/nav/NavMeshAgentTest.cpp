/*
 * Steps whole frames with a NavMeshAgent on an object and checks how the two move together:
 * walking, holding, being carried by outside moves, and refusing without a navmesh. Most tests
 * bake the wall world, place the agent, set a destination and then step. The path can be read as
 * soon as SetDestination returns, but walking needs frames. The last test places its first agent
 * before any bake on purpose.
 */
#include "NavFixture.h"

namespace nav_test {

namespace {
// The position is set before the component is added, so the agent first meets its object at p.
GameObject* AgentAt(Vector3 p, NavMeshAgent** agent) {
    GameObject* go = GameObject::Create("Pet");
    go->transform()->setPosition(p);
    *agent = go->AddComponent<NavMeshAgent>();
    return go;
}
}  // namespace

TEST_F(NavTest, AgentWalksAroundTheWallAndStopsWithinStoppingDistance) {
    BakeOrFail(WallWorld());
    NavMeshAgent* agent;
    GameObject* pet = AgentAt({1, 0, -5}, &agent);
    agent->setStoppingDistance(0.5f);
    const Vector3 target{-1, 0, 5};
    ASSERT_TRUE(agent->SetDestination(target));
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(Vector3::Distance(agent->path().corners.front(), pet->transform()->position()), 0.0f, 0.05f);
    float last = agent->remainingDistance();
    // The straight line is only about 10.2 long. The shortest way round a wall end is about 6.0 +
    // 1 + 7.5 = 14.5, so more than 14 proves a detour.
    EXPECT_GT(last, 14.0f);

    float maxSpeed = 0.0f, maxRise = 0.0f;
    bool facedMotion = true;
    int frames = 0;
    // The cap of 600 frames is 10 seconds of game time; an agent that never arrives ends the loop
    // and fails the check on frames below.
    for (; frames < 600 && agent->remainingDistance() > agent->stoppingDistance() + 1e-3f; ++frames) {
        Frames(1);
        float now = agent->remainingDistance();
        maxRise = std::max(maxRise, now - last);
        last = now;
        maxSpeed = std::max(maxSpeed, agent->velocity().magnitude());
        EXPECT_FALSE(InsideWall(pet->transform()->position(), 0.3f)) << "frame " << frames;
        Vector3 v = agent->velocity();
        // A dot product under 0.5 means facing more than 60 degrees away from the motion. Slow
        // frames are left out, because the agent may still be turning then.
        if (v.magnitude() > 3.0f && Vector3::Dot(pet->transform()->forward(), v.normalized()) < 0.5f) facedMotion = false;
    }
    EXPECT_LT(frames, 600) << "arrived";
    EXPECT_LT(maxRise, 0.05f) << "the remaining distance only goes down";
    EXPECT_LE(maxSpeed, agent->speed() + 1e-3f);
    EXPECT_TRUE(facedMotion);
    // The loop ends at the first frame within range, so half a second more lets the agent come to
    // rest before its position is measured.
    Frames(30);
    float d = Vector3::Distance(pet->transform()->position(), target);
    EXPECT_LE(d, 0.5f + 0.02f);
    EXPECT_GE(d, 0.5f - 0.1f) << "it stops at the stopping distance, not on the target";
    EXPECT_NEAR(agent->velocity().magnitude(), 0.0f, 1e-4f);
    EXPECT_TRUE(agent->hasPath()) << "the path stays until it is reset";
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavTest, StoppedAgentHoldsItsPathAndResumes) {
    BakeOrFail(WallWorld());
    NavMeshAgent* agent;
    GameObject* pet = AgentAt({-8, 0, -5}, &agent);
    ASSERT_TRUE(agent->SetDestination({8, 0, -5}));
    Frames(30);
    agent->setIsStopped(true);
    Vector3 at = pet->transform()->position();
    Frames(30);
    // Exact equality is intended: a stopped agent must not drift at all.
    EXPECT_EQ(pet->transform()->position(), at);
    EXPECT_TRUE(agent->hasPath());
    agent->setIsStopped(false);
    Frames(30);
    EXPECT_GT(pet->transform()->position().x, at.x + 0.5f);
}

// The guide line's planner: never walks (speed 0); it is carried along with the player.
TEST_F(NavTest, CarriedPlannerKeepsItsRouteFromTheNewPosition) {
    BakeOrFail(WallWorld());
    NavMeshAgent* agent;
    GameObject* planner = AgentAt({0, 0, -5}, &agent);
    agent->setSpeed(0.0f);
    agent->setAngularSpeed(0.0f);
    const Vector3 target{0, 0, 5};
    ASSERT_TRUE(agent->SetDestination(target));
    float before = agent->remainingDistance();
    Frames(10);
    EXPECT_NEAR(Vector3::Distance(planner->transform()->position(), {0, 0, -5}), 0.0f, 0.01f)
        << "a planner with no speed stays";

    agent->setNextPosition({6.5f, 0, -2});
    // No frame is stepped after setNextPosition, so the path must already start at the new
    // position.
    EXPECT_NEAR(agent->path().corners.front().x, 6.5f, 0.05f);
    EXPECT_NEAR(agent->path().corners.front().z, -2.0f, 0.05f);
    EXPECT_LT(agent->remainingDistance(), before) << "the player walked toward the wall's end";
    EXPECT_FALSE(PathTouchesWall(agent->path().corners, 0.35f));
    EXPECT_NEAR(Vector3::Distance(agent->path().corners.back(), target), 0.0f, 0.2f);

    // Moving the object by code carries the planner too, and a far move jumps.
    planner->transform()->setPosition({-7, 0, 6});
    Frames(1);
    EXPECT_NEAR(agent->nextPosition().x, -7.0f, 0.05f);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // The object now stands on the target's side of the wall, about 7.1 away in a straight line,
    // so a stale route round the wall would be too long.
    EXPECT_LT(agent->remainingDistance(), 8.0f);
}

TEST_F(NavTest, AgentWithoutNavmeshRefusesAndSaysSoOnce) {
    LogCapture cap;
    NavMeshAgent* agent;
    AgentAt({0, 0, 0}, &agent);
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    Frames(3);
    EXPECT_FALSE(agent->Warp({0, 0, 0}));

    BakeOrFail(WallWorld());
    EXPECT_FALSE(agent->SetDestination({0, 0, 60})) << "no navmesh near the target";
    EXPECT_FALSE(agent->hasPath());
    GameObject* far = AgentAt({100, 0, 100}, &agent);
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    Frames(5);
    // One capture spans both agents and all their refused calls, so a warning per call or per
    // frame would push the count above 1.
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    // Warp is the way back for an agent that stands off the navmesh; after it SetDestination works
    // again.
    EXPECT_TRUE(agent->Warp({3, 0, 3}));
    EXPECT_NEAR(far->transform()->position().x, 3.0f, 1e-3f);
    EXPECT_TRUE(agent->SetDestination({1, 0, -3}));
}

}  // namespace nav_test
