/*
 * Checks math helpers, list helpers and a controller that walks a transform along a list of
 * points. The math and list tests call static functions and compare the results with values worked
 * out by hand or with a second calculation. The shuffle tests copy or seed the generator that
 * ListExtensions shares, so the draws can be replayed. The movement tests start a walk, step the
 * world with Frames at a chosen frame length, and read positions, end callbacks and the routine
 * handle after each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/routines/Scheduler.h"
#include "game/core/ListExtensions.h"
#include "game/core/MathUtilities.h"
#include "game/core/MovingObjectController.h"
#include "tests/game/core/CoreTestSupport.h"

using namespace engine;
using game::ListExtensions;
using game::MathUtilities;
using game::MovingObjectController;

namespace {
// Compares each component on its own, so the tolerance bounds the error per axis, not the distance
// between the points.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// ---- MathUtilities ------------------------------------------------------------------------------

TEST(MathUtilitiesTest, BezierPointLiftsByTheCurveHeightAtTheMiddle) {
    const Vector3 o{};
    // With all four control points at the origin the cubic adds nothing, so the result is the lift
    // alone: the full height 2 at t = 0.5. The second call passes its own lift axis and moves
    // along x instead of y.
    ExpectNear(MathUtilities::CalculateBezierPoint(o, o, o, o, 0.5f, 2.0f), {0, 2, 0});
    ExpectNear(MathUtilities::CalculateBezierPoint(o, o, o, o, {1, 0, 0}, 0.5f, 2.0f), {2, 0, 0});
    // No lift at the ends; the curve itself is the cubic through the control points.
    const Vector3 s{0, 0, 0}, a{0, 0, 3}, b{3, 0, 3}, e{3, 0, 0};
    ExpectNear(MathUtilities::CalculateBezierPoint(s, a, b, e, 0.0f, 5.0f), s);
    ExpectNear(MathUtilities::CalculateBezierPoint(s, a, b, e, 1.0f, 5.0f), e);
    // The cubic weights at t = 0.5 are 1/8, 3/8, 3/8 and 1/8. So x = 3 * 3/8 + 3 * 1/8 = 1.5 and z
    // = 3 * 3/8 + 3 * 3/8 = 2.25; height 0 leaves y alone.
    ExpectNear(MathUtilities::CalculateBezierPoint(s, a, b, e, 0.5f, 0.0f), {1.5f, 0, 2.25f});
    // Past the end the curve clamps, but the lift uses t itself.
    ExpectNear(MathUtilities::CalculateBezierPoint(s, a, b, e, 1.5f, 1.0f), {3, -1, 0});
}

TEST(MathUtilitiesTest, BezierControlPoints) {
    // The inner points sit 2 along the direction from the start and 2 against it from the end,
    // which gives (0, 2, 0) and (4, -2, 0).
    const auto pts = MathUtilities::GetBezierControlPoints({0, 0, 0}, {4, 0, 0}, {0, 1, 0}, 2.0f);
    EXPECT_EQ(pts, (std::vector<Vector3>{{0, 0, 0}, {0, 2, 0}, {4, -2, 0}, {4, 0, 0}}));
}

TEST(MathUtilitiesTest, IsPlayerInsideRadiusComparesTheSquaredDistanceWithTheRadius) {
    struct Case {
        float radius;
        bool inside;
    };
    // The player stands 2 away, so the squared distance is 4. Radius 3 is therefore outside, and
    // radius 4 is inside because the limit itself counts.
    for (Case c : {Case{3, false}, Case{4, true}, Case{5, true}, Case{2, false}}) {
        SCOPED_TRACE(c.radius);
        EXPECT_EQ(MathUtilities::IsPlayerInsideRadius({0, 0, 0}, c.radius, {2, 0, 0}), c.inside);
    }
}

TEST(MathUtilitiesTest, Geometry) {
    // The points differ by (3, 4, 0), giving length 5; the triangle below has legs 4 and 3 at a
    // right angle, giving area 6.
    EXPECT_FLOAT_EQ(MathUtilities::GetDistanceOptimised({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_FLOAT_EQ(MathUtilities::TriangleArea({0, 0, 0}, {4, 0, 0}, {0, 3, 0}), 6.0f);
    // The offset from the pivot is (1, 0). A quarter turn makes it (0, 1), and adding the pivot
    // back gives (1, 2).
    const Vector2 r2 = MathUtilities::RotatePoint2D({2, 1}, {1, 1}, Mathf::PI / 2);  // radians, counter-clockwise
    EXPECT_NEAR(r2.x, 1, 1e-5f);
    EXPECT_NEAR(r2.y, 2, 1e-5f);
    // Degrees, about the pivot; same convention as the engine's angle-axis rotation.
    const Vector3 r3 = MathUtilities::RotatePoint3D({2, 0, 0}, {1, 0, 0}, {0, 1, 0}, 90.0f);
    ExpectNear(r3, Vector3{1, 0, 0} + Quaternion::AngleAxis(90, {0, 1, 0}) * Vector3{1, 0, 0});
    EXPECT_NEAR(Vector3::Distance(r3, {1, 0, 0}), 1, 1e-5f);
    EXPECT_NEAR(r3.y, 0, 1e-5f);
    ExpectNear(MathUtilities::GetLookAtRotation({1, 1, 1}, {1, 1, 5}) * Vector3::forward(), {0, 0, 1});
    ExpectNear(MathUtilities::GetLookAtRotation({0, 0, 0}, {-3, 0, 0}) * Vector3::forward(), {-1, 0, 0});
}

TEST(MathUtilitiesTest, RandomValuesStayInTheirRanges) {
    // A fixed seed makes a failing draw come up again on the next run.
    Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        const Vector3 rot = MathUtilities::GetRandomRotation();
        const Vector3 n = MathUtilities::GetRandomRotationNormalized();
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(rot[k] >= -360 && rot[k] <= 360);
            EXPECT_TRUE(n[k] >= 0 && n[k] <= 1);
        }
        // With true the point lies on the sphere's surface, so its length must equal the radius;
        // with false it may lie anywhere inside. The small slack covers float rounding.
        EXPECT_NEAR(MathUtilities::GetRandomPositionInRadius(2.5f, true).magnitude(), 2.5f, 1e-4f);
        EXPECT_LE(MathUtilities::GetRandomPositionInRadius(2.5f, false).magnitude(), 2.5f + 1e-4f);
    }
}

// ---- ListExtensions -----------------------------------------------------------------------------

TEST(ListExtensionsTest, Add3AppendsInOrder) {
    std::vector<std::string> list{"a"};
    ListExtensions::Add3(list, "b", "c", "d");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(ListExtensionsTest, ShuffleOfZeroOrOneItemDrawsNoNumber) {
    for (size_t size : {size_t{0}, size_t{1}}) {
        std::vector<int> list(size, 42);
        // This is a copy of the shared generator. Both give the same next number only if Shuffle
        // drew nothing in between.
        Rng before = ListExtensions::rng();
        ListExtensions::Shuffle(list);
        EXPECT_EQ(list, std::vector<int>(size, 42));
        EXPECT_EQ(ListExtensions::rng().NextU32(), before.NextU32());
    }
}

TEST(ListExtensionsTest, ShuffleIsAFisherYatesPermutationFromTheEnd) {
    // Seeds the shared generator itself, so the local one below with the same seed produces the
    // same sequence.
    ListExtensions::rng().Seed(123);
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
    ListExtensions::Shuffle(list);
    // The same draws applied by hand: k in 0..n-1, then swap k with n-1, for n = 8 down to 2.
    Rng replay(123);
    std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
    for (int n = 8; n > 1; --n) std::swap(expected[replay.Range(0, n)], expected[n - 1]);
    EXPECT_EQ(list, expected);
    // Sorting shows, without relying on the draws, that no item was lost or doubled.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// ---- MovingObjectController ---------------------------------------------------------------------

class MovingObjectControllerTest : public game::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        mover = GameObject::Create("mover")->AddComponent<MovingObjectController>();
        walker = GameObject::Create("walker")->transform();
    }
    MovingObjectController* mover = nullptr;
    Transform* walker = nullptr;
};

TEST_F(MovingObjectControllerTest, WalksThePointsAtItsSpeedAndReportsTheEnd) {
    int finished = 0;
    // Speed 4 at 0.25 s a frame is 1 unit a frame, so the 2 units take two frames. The third frame
    // finds the walk complete and makes the callback.
    RoutineHandle h = mover->StartMovingObject(walker, {{0, 0, 0}, {2, 0, 0}}, 4.0f, 0.0f, [&] { ++finished; }, 0.0f, false);
    EXPECT_EQ(walker->position(), Vector3());
    Frames(1, 0.25f);
    ExpectNear(walker->position(), {1, 0, 0});
    ExpectNear(mover->transform()->forward(), {1, 0, 0});  // the controller's own object turns
    Frames(1, 0.25f);
    ExpectNear(walker->position(), {2, 0, 0});
    Frames(1, 0.25f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Scheduler::IsRunning(h));
}

TEST_F(MovingObjectControllerTest, ReversibleRouteJumpsToTheLastPointAndWalksBack) {
    int finished = 0;
    mover->StartMovingObject(walker, {{0, 0, 0}, {1, 0, 0}}, 2.0f, 0.0f, [&] { ++finished; }, 0.0f, true);
    Frames(2, 0.25f);  // 0.5 per frame: at the far end
    ExpectNear(walker->position(), {1, 0, 0});
    EXPECT_EQ(finished, 0);
    Frames(1, 0.25f);  // arrives, reports, restarts reversed from the old last point and steps back
    EXPECT_EQ(finished, 1);
    ExpectNear(walker->position(), {0.5f, 0, 0});
    // The first of these frames reaches the start at x = 0. The second reports that end, turns
    // round and already steps to 0.5, hence two reports and the same x as before.
    Frames(2, 0.25f);
    EXPECT_EQ(finished, 2);
    ExpectNear(walker->position(), {0.5f, 0, 0});  // forward again
}

// A route with nothing to walk must not restart itself endlessly within one frame.
TEST_F(MovingObjectControllerTest, RouteThatNeedsNoFrameRestartsOncePerFrame) {
    int finished = 0;
    // A single point needs no walking, so the first round finishes inside the call itself. Each of
    // the three frames then adds one more round: 1 + 3 = 4.
    mover->StartMovingObject(walker, {{3, 0, 3}}, 1.0f, 0.0f, [&] { ++finished; }, 0.0f, true);
    EXPECT_EQ(finished, 1);
    Frames(3);
    EXPECT_EQ(finished, 4);
}

TEST_F(MovingObjectControllerTest, WalkEndsWhenTheWalkedObjectIsDestroyedOrTheListIsEmpty) {
    RoutineHandle h = mover->StartMovingObject(walker, {{0, 0, 0}, {50, 0, 0}}, 1.0f, 0.0f, nullptr, 0.0f, true);
    // The walker pointer must not be used after this. The running routine has to notice the loss
    // on its next step and end.
    Object::DestroyImmediate(walker->gameObject());
    Frames(1);
    EXPECT_FALSE(Scheduler::IsRunning(h));
    LogCapture cap;
    Transform* other = GameObject::Create("other")->transform();
    // An empty list gives back an empty handle and logs exactly one error.
    EXPECT_TRUE(mover->StartMovingObject(other, {}, 1.0f, 0.0f, nullptr, 0.0f, false).empty());
    EXPECT_EQ(cap.Count(LogLevel::Error), 1);
}

TEST_F(MovingObjectControllerTest, DisablingTheControllerStopsTheWalkForGood) {
    std::vector<Vector3> route{{0, 0, 0}, {10, 0, 0}};
    RoutineHandle h = mover->StartMovingObject(walker, route, 4.0f, 0.0f, nullptr, 0.0f, true);
    route[1] = {-10, 0, 0};  // the walk keeps the list it was given
    Frames(1, 0.25f);
    ExpectNear(walker->position(), {1, 0, 0});
    mover->setEnabled(false);
    Frames(3, 0.25f);
    EXPECT_FALSE(Scheduler::IsRunning(h));
    ExpectNear(walker->position(), {1, 0, 0});
    // Switching the controller on again does not resume the old walk; a new start would be needed.
    mover->setEnabled(true);
    Frames(2, 0.25f);
    ExpectNear(walker->position(), {1, 0, 0});
    // Started while disabled: placed on the first point, no walk.
    mover->setEnabled(false);
    EXPECT_TRUE(mover->StartMovingObject(walker, {{5, 0, 5}, {6, 0, 5}}, 4.0f, 0.0f, nullptr, 0.0f, false).empty());
    ExpectNear(walker->position(), {5, 0, 5});
}

TEST_F(MovingObjectControllerTest, ScatterStaysInTheHorizontalDisc) {
    Random::InitState(3);
    for (int i = 0; i < 200; ++i) {
        // The height must come back exactly, so y is compared without a tolerance; only x and z
        // are scattered, and the distance is measured in that plane.
        const Vector3 p = mover->GetRandomPositionInRadius({5, 2, -1}, 1.5f);
        EXPECT_EQ(p.y, 2.0f);
        EXPECT_LE(Vector2::Distance({p.x, p.z}, {5, -1}), 1.5f + 1e-4f);
    }
}
