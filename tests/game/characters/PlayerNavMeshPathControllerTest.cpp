/*
 * Drives the path line through its whole life on a small baked nav mesh: setting a target shows
 * the line, stepped frames draw and refresh the route from the player, and coming within reach
 * hides it and raises the arrival callback. The fixture counts those callbacks in `arrivals` and
 * moves the player by writing its transform, so no walking code is involved. A test has to step
 * frames after a move or a new target before the route or the arrival can be checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/LineRenderer.h"
#include "game/characters/CharacterFactory.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/characters/PlayerNavMeshPathController.h"
#include "game/content/ContentReader.h"
#include "tests/game/characters/CharacterTestSupport.h"

using namespace engine;
using game::PlayerCharacterController;
using game::PlayerNavMeshPathController;

namespace {

class PathLineTest : public game::testing::CharacterWorldTest {
protected:
    Flow flow;
    GameObject* player = nullptr;
    PlayerNavMeshPathController* path = nullptr;
    LineRenderer* line = nullptr;
    int arrivals = 0;

    void SetUp() override {
        CharacterWorldTest::SetUp();
        PlayerCharacterController::ResetSingletonForTests();
        NavMesh::Clear();
        // A 40 x 40 floor with a wall across it at z = 0 from x = -8 to 8.
        NavMeshBuildInput input;
        input.collectSceneSources = false;
        // The box is 1 high around y = -0.5, so its top, the walking surface, lies at y = 0. The
        // wall then stands on it from y = 0 to 2.
        input.AddWalkable({0, -0.5f, 0}, {40, 1, 40});
        input.AddObstacle({0, 1, 0}, {16, 2, 1});
        ASSERT_TRUE(NavMesh::Bake(input).success);

        flow = BuildFlow();
        player = GameObject::Create("Player");
        player->AddComponent<PlayerCharacterController>();
        player->transform()->setPosition({0, 0, -6});
        path = game::CharacterFactory::BuildPathLine(nullptr, game::ContentReader("settings", nlohmann::json::object()));
        line = path->pathLR();
        path->onArrivedAtTarget.Add(this, [this] { ++arrivals; });
        // One frame passes before a test body starts, so the tests set their targets on components
        // that have already been stepped.
        Frames(1);
    }
    void TearDown() override {
        CharacterWorldTest::TearDown();
        PlayerCharacterController::ResetSingletonForTests();
        NavMesh::Clear();
    }
    void MovePlayer(Vector3 p) { player->transform()->setPosition(p); }
    std::vector<Vector3> Points() const {
        std::vector<Vector3> out(static_cast<size_t>(line->positionCount()));
        for (int i = 0; i < line->positionCount(); ++i) out[static_cast<size_t>(i)] = line->GetPosition(i);
        return out;
    }
};

TEST_F(PathLineTest, StartsHiddenWithAPlannerThatNeverWalks) {
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_FLOAT_EQ(path->navMeshAgent()->speed(), 0.0f);
    EXPECT_FLOAT_EQ(path->navMeshAgent()->angularSpeed(), 0.0f);
}

TEST_F(PathLineTest, DrawsTheRouteAroundTheWallLevelAtPlayerHeightAndFollowsThePlayer) {
    path->SetPathTarget({0, 0, 8});
    EXPECT_TRUE(line->enabled());
    Frames(2);
    std::vector<Vector3> pts = Points();
    // A straight route would have two points, start and end; a third means at least one corner.
    ASSERT_GE(pts.size(), 3u) << "the route turns around the wall";
    EXPECT_EQ(pts.front(), Vector3(0, 0.5f, -6));
    for (const Vector3& p : pts) EXPECT_FLOAT_EQ(p.y, 0.5f);
    bool detours = false;
    // The wall ends at x = -8 and x = 8, so a route round either end must have a corner at least
    // that far out.
    for (const Vector3& p : pts) detours = detours || std::fabs(p.x) >= 8.0f;
    EXPECT_TRUE(detours);
    EXPECT_NEAR(pts.back().x, 0.0f, 0.3f);
    EXPECT_NEAR(pts.back().z, 8.0f, 0.3f);

    // The player walks round the wall (and a bit up a slope): the line starts from it.
    MovePlayer({9.5f, 0.3f, 0});
    Frames(2);
    pts = Points();
    // The line runs 0.5 above the player: 0.3 + 0.5 = 0.8. The points further along take this
    // height too, not that of the floor below them.
    EXPECT_EQ(pts.front(), Vector3(9.5f, 0.8f, 0));
    for (const Vector3& p : pts) EXPECT_FLOAT_EQ(p.y, 0.8f);
    EXPECT_EQ(arrivals, 0);

    // The distance to the target is sqrt(0.4² + 0.5²), about 0.64, which is inside the default
    // reach of 1.
    MovePlayer({0.4f, 0, 7.5f});
    Frames(2);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_TRUE(path->navMeshAgent()->isStopped());
    Frames(5);
    EXPECT_EQ(arrivals, 1) << "raised once";
}

TEST_F(PathLineTest, ArrivalIsMeasuredInThreeDimensions) {
    // 0.8 straight above the player counts as reached with the default distance of 1...
    path->SetPathTarget({0, 0.8f, -6});
    EXPECT_TRUE(line->enabled()) << "shown until the routine's next step";
    Frames(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(line->enabled());
    // ...1.2 above does not, though it is right overhead.
    path->SetPathTarget({0, 1.2f, -6});
    Frames(10);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(line->enabled());
}

TEST_F(PathLineTest, OnlyTheSecondOfTwoTargetsCanRaiseTheCallback) {
    path->SetPathTarget({10, 0, -6});
    path->SetPathTarget({-10, 0, -6});
    // The player now stands on the replaced target, 20 away from the current one, so an arrival
    // here would mean that the first routine still runs.
    MovePlayer({10, 0, -6});
    Frames(5);
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(line->enabled());
    MovePlayer({-10, 0, -6});
    Frames(3);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(PathLineTest, StopRemovesTheLineWithoutTheCallback) {
    path->SetPathTarget({0, 0, 8});
    Frames(3);
    path->StopPathTarget();
    EXPECT_FALSE(line->enabled());
    EXPECT_EQ(line->positionCount(), 0);
    // Standing exactly on the old target would raise the callback if the stop had left the routine
    // running.
    MovePlayer({0, 0, 8});
    Frames(3);
    EXPECT_EQ(arrivals, 0);
    EXPECT_FALSE(path->isGuiding());
}

TEST_F(PathLineTest, AListenerThatSetsTheNextTargetKeepsItsNewLine) {
    // This listener runs besides the counting one and sets a target while the arrival is still
    // being raised. Hiding the line after the callbacks would wipe out the new route.
    path->onArrivedAtTarget.Add(&flow, [this] { path->SetPathTarget({10, 0, 10}); });
    path->SetPathTarget({0, 0, -5.5f});
    Frames(3);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(path->isGuiding());
    EXPECT_TRUE(line->enabled());
    Frames(2);
    EXPECT_GE(line->positionCount(), 2);
}

}  // namespace
