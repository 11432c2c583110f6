/*
 * Runs timed movement, rotation, scaling, alignment, delayed calls and blend shape changes on a
 * frame loop with fixed 0.25 s frames. The fixture supplies one manager and one object; a test
 * starts a routine on the manager, advances the loop with Step and compares the object with values
 * worked out from the elapsed time. A routine's first step runs inside the call that starts it, so
 * a reading taken before the first Step already shows its effect. Other tests cover how routines
 * end: by finishing, by being killed, or because their object or the manager is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/routines/Scheduler.h"
#include "game/core/CoroutineUtilities.h"
#include "game/core/MathUtilities.h"
#include "tests/game/core/CoreTestSupport.h"

using namespace engine;
using game::CoroutineUtilities;
using game::MathUtilities;

namespace {

// Uses an absolute tolerance per component, which suits values in mid-interpolation. Where a test
// has to show that the target itself was assigned at the end, it uses EXPECT_EQ instead.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Steady 0.25 s frames; a warm-up frame first so that a routine started between frames sees the
// steady frame duration in its first step, as one started from an Update would.
class CoroutineUtilitiesTest : public game::testing::WorldTest {
protected:
    // A quarter is exact in binary, so adding it up leaves no rounding error and whole lists of
    // floats can be compared with EXPECT_EQ. A frame time such as 0.1 would break those
    // comparisons.
    static constexpr float kDt = 0.25f;
    // The objects are made after the base set-up and before the warm-up frame, so the manager and
    // obj have both been through one frame when a test body starts.
    void SetUp() override {
        WorldTest::SetUp();
        utils = GameObject::Create("CoroutineUtilities")->AddComponent<CoroutineUtilities>();
        obj = GameObject::Create("obj")->transform();
        FrameLoop::Step(kDt);
    }
    static void Step() { FrameLoop::Step(kDt); }
    CoroutineUtilities* utils = nullptr;
    Transform* obj = nullptr;
};

}  // namespace

TEST_F(CoroutineUtilitiesTest, IsANonPersistingManager) {
    EXPECT_EQ(CoroutineUtilities::instance(), utils);
    EXPECT_FALSE(CoroutineUtilities::persistOnSceneLoad);
    EXPECT_NE(utils->gameObject()->scene(), SceneManager::survivorsScene());
}

// Position x is 4 * elapsed / 1.0, so dividing by 4 gives the factor back: 0 right after the call,
// 0.25, 0.5 and 0.75 on the way, and 1 after the fourth step. In that step the elapsed time
// reaches the duration, so the target is assigned and the routine ends in the same frame.
TEST_F(CoroutineUtilitiesTest, MoveShowsLinearFactorsThenSnapsToTheTarget) {
    const Vector3 target{4, 0, -8};
    RoutineHandle h = utils->MoveTransformToTargetPosition(obj, target, 1.0f, false);
    std::vector<float> factors{obj->position().x / 4};
    for (int i = 0; i < 4; ++i) {
        Step();
        factors.push_back(obj->position().x / 4);
    }
    EXPECT_EQ(factors, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(obj->position(), target);
    EXPECT_FALSE(Scheduler::IsRunning(h));
}

// There is no Step here: the target must be in place and the routine finished by the time the call
// returns.
TEST_F(CoroutineUtilitiesTest, MoveWithZeroDurationSnapsInItsFirstStep) {
    RoutineHandle h = utils->MoveTransformToTargetPosition(obj, {1, 2, 3}, 0.0f, false);
    EXPECT_EQ(obj->position(), Vector3(1, 2, 3));
    EXPECT_FALSE(Scheduler::IsRunning(h));
}

// The last argument selects local space. After 0.25 s of 0.5 s local z is halfway to 2, and at the
// end the world position is the parent's (10, 0, 0) plus the local (0, 0, 2). A move in world
// space would have ended at x = 0.
TEST_F(CoroutineUtilitiesTest, MoveInLocalSpaceIgnoresTheParentOffset) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->setPosition({10, 0, 0});
    obj->SetParent(parent, false);
    obj->setLocalPosition({});
    utils->MoveTransformToTargetPosition(obj, {0, 0, 2}, 0.5f, true);
    Step();
    ExpectNear(obj->localPosition(), {0, 0, 1});
    Step();
    EXPECT_EQ(obj->localPosition(), Vector3(0, 0, 2));
    ExpectNear(obj->position(), {10, 0, 2});
}

// The duration is not a multiple of the frame time. The first step has a factor of 0.25 / 0.3,
// about 0.83, or 75 of the 90 degrees; the second brings the elapsed time to 0.5 s, past the end,
// and must give the target and not a rotation beyond it.
TEST_F(CoroutineUtilitiesTest, RotateEndsExactlyOnTheTargetWhenFramesOvershoot) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    RoutineHandle h = utils->RotateTransformToTargetRotation(obj, target, 0.3f, false);
    Step();
    EXPECT_TRUE(Scheduler::IsRunning(h));
    EXPECT_NEAR(Quaternion::Angle(obj->rotation(), Quaternion::Slerp(Quaternion::identity(), target, 0.25f / 0.3f)), 0, 1e-2f);
    Step();
    EXPECT_FALSE(Scheduler::IsRunning(h));
    EXPECT_FLOAT_EQ(obj->rotation().x, target.x);
    EXPECT_FLOAT_EQ(obj->rotation().y, target.y);
    EXPECT_FLOAT_EQ(obj->rotation().z, target.z);
    EXPECT_FLOAT_EQ(obj->rotation().w, target.w);
}

// The local scale goes from 1 to 3 and is 2 at half time, although the parent doubles the size in
// the world. Were the target taken as a world scale, the local value would end at 1.5.
TEST_F(CoroutineUtilitiesTest, ScaleIsAlwaysLocal) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->setLocalScale({2, 2, 2});
    obj->SetParent(parent, false);
    utils->ScaleTransformToTargetScale(obj, {3, 3, 3}, 0.5f);
    Step();
    ExpectNear(obj->localScale(), {2, 2, 2});
    Step();
    EXPECT_EQ(obj->localScale(), Vector3(3, 3, 3));
}

// Each segment gets the same time whatever its length: 1 s for the short one, 1 s for the long one.
TEST_F(CoroutineUtilitiesTest, PathOfThreeWaypointsSpendsEqualTimeOnEachSegment) {
    // Two segments share 2 s, so each takes four frames, and seen[i] is the position after i
    // steps. At seen[2] the object is halfway along the segment of length 1, at seen[6] halfway
    // along the one of length 10: it moves ten times as fast there.
    const std::vector<Vector3> path{{0, 0, 0}, {1, 0, 0}, {1, 0, 10}};
    RoutineHandle h = utils->MoveTransformAlongPath(obj, path, 2.0f, false, false);
    std::vector<Vector3> seen{obj->position()};
    for (int i = 0; i < 8; ++i) {
        Step();
        seen.push_back(obj->position());
    }
    ExpectNear(seen[2], {0.5f, 0, 0});
    ExpectNear(seen[4], {1, 0, 0});  // segment 2 begins in the frame segment 1 ran out
    ExpectNear(seen[6], {1, 0, 5});
    EXPECT_TRUE(Scheduler::IsRunning(h) == false);
    EXPECT_EQ(seen[8], Vector3(1, 0, 10));
}

TEST_F(CoroutineUtilitiesTest, PathLooksAtTheSegmentEndWhenAsked) {
    // The first flag asks for turning and the second for local space. The segment runs along x, so
    // forward has to be (1, 0, 0) after one step.
    utils->MoveTransformAlongPath(obj, {{0, 0, 0}, {5, 0, 0}}, 1.0f, true, false);
    Step();
    ExpectNear(obj->forward(), {1, 0, 0});
}

// A list one entry short of the minimum is refused as a whole: the error is logged, the handle is
// not running, and the object stays at (7, 7, 7) instead of jumping to the first waypoint.
TEST_F(CoroutineUtilitiesTest, TooShortListsLogAndMoveNothing) {
    obj->setPosition({7, 7, 7});
    LogCapture cap;
    RoutineHandle path = utils->MoveTransformAlongPath(obj, {{1, 1, 1}}, 1.0f, false, false);
    RoutineHandle curve = utils->MoveTransformAlongBezierCurve(obj, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 1.0f, 1.0f, false);
    Step();
    EXPECT_TRUE(cap.Contains("At least 2 waypoints are required for a path.", LogLevel::Error));
    EXPECT_TRUE(cap.Contains("At least 4 points are required for a Bezier curve.", LogLevel::Error));
    EXPECT_FALSE(Scheduler::IsRunning(path));
    EXPECT_FALSE(Scheduler::IsRunning(curve));
    EXPECT_EQ(obj->position(), Vector3(7, 7, 7));
}

TEST_F(CoroutineUtilitiesTest, BezierFollowsTheFirstFourPointsAndIgnoresTheFifth) {
    // The fifth point lies far away, so any influence on the curve would be plain to see.
    const std::vector<Vector3> pts{{0, 0, 0}, {0, 0, 2}, {4, 0, 2}, {4, 0, 0}, {100, 100, 100}};
    utils->MoveTransformAlongBezierCurve(obj, pts, 1.0f, 2.0f, false);
    Step();
    Step();
    // Two frames of 0.25 s give a parameter of 0.5. The expected point comes from the same helper
    // with the same last argument, 2.0, so this checks the timing and the passing on of arguments,
    // not the curve formula itself.
    ExpectNear(obj->position(), MathUtilities::CalculateBezierPoint(pts[0], pts[1], pts[2], pts[3], 0.5f, 2.0f));
    Step();
    Step();
    EXPECT_EQ(obj->position(), pts[3]);
    // One step beyond the end shows that the object rests on the fourth point and does not go on
    // towards the fifth.
    Step();
    EXPECT_EQ(obj->position(), pts[3]);
}

// The first reading is 1.5 and not 1, because the routine adds 0.25 s before it writes: 1 + 2 *
// 0.25. The scale reaches 3 at 1 s, is back at 1 at 2 s and rises again in the ninth reading.
// There is no end condition, so a caller has to kill the routine or destroy its object or manager.
TEST_F(CoroutineUtilitiesTest, PingPongReachesMaxAtOneSecondAndMinAtTwoAndKeepsGoing) {
    const Vector3 mn{1, 1, 1}, mx{3, 3, 3};
    RoutineHandle h = utils->PingPongTransformScale(obj, mn, mx, 1.0f);
    std::vector<float> xs{obj->localScale().x};  // each step adds the frame time first
    for (int i = 0; i < 8; ++i) {
        Step();
        xs.push_back(obj->localScale().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{1.5f, 2, 2.5f, 3, 2.5f, 2, 1.5f, 1, 1.5f}));
    EXPECT_TRUE(Scheduler::IsRunning(h));
    Scheduler::Kill(h);
    Step();
    EXPECT_EQ(obj->localScale().x, 1.5f);  // killing leaves the last frame's value
}

TEST_F(CoroutineUtilitiesTest, PingPongOnceRisesOnceAndStopsNearMax) {
    RoutineHandle h = utils->PingPonOnceTransformScale(obj, {1, 1, 1}, {3, 3, 3}, 1.0f);
    std::vector<float> xs{obj->localScale().x};
    for (int i = 0; i < 6; ++i) {
        Step();
        xs.push_back(obj->localScale().x);
    }
    // The step at elapsed 1.0 still runs and lands just past the top, on the falling side.
    EXPECT_EQ(xs, (std::vector<float>{1.5f, 2, 2.5f, 3, 2.5f, 2.5f, 2.5f}));
    EXPECT_FALSE(Scheduler::IsRunning(h));
}

TEST_F(CoroutineUtilitiesTest, AlignCopiesTheTargetEachFrameAndZeroDurationCopiesNothing) {
    Transform* target = GameObject::Create("target")->transform();
    target->setPosition({1, 0, 0});
    target->setLocalScale({2, 2, 2});
    // Zero duration means no copy at all here, unlike a move, which snaps to its target. The last
    // three flags choose position, rotation and scale.
    EXPECT_FALSE(Scheduler::IsRunning(utils->AlignTransformWithTarget(obj, target, 0.0f, false, true, true, true)));
    EXPECT_EQ(obj->position(), Vector3());
    // The first copy happens inside the call, before any Step, so the position is checked straight
    // away.
    RoutineHandle h = utils->AlignTransformWithTarget(obj, target, 0.5f, false, true, false, true);
    EXPECT_EQ(obj->position(), Vector3(1, 0, 0));
    target->setPosition({2, 0, 0});
    target->setRotation(Quaternion::Euler(0, 90, 0));
    Step();
    EXPECT_EQ(obj->position(), Vector3(2, 0, 0));
    EXPECT_EQ(obj->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(obj->rotation(), Quaternion::identity());  // not flagged
    target->setPosition({3, 0, 0});
    Step();  // elapsed reached the duration: ends without another copy
    EXPECT_FALSE(Scheduler::IsRunning(h));
    EXPECT_EQ(obj->position(), Vector3(2, 0, 0));
}

TEST_F(CoroutineUtilitiesTest, DelayedActionWaitsGameTimeAndToleratesNoAction) {
    int calls = 0;
    utils->DelayedAction([&] { ++calls; }, 1.0f);
    RoutineHandle empty = utils->DelayedAction(nullptr, 0.5f);
    // At half speed a 0.25 s frame adds 0.125 s of game time, so the 1 s delay needs eight frames:
    // seven give 0.875 s. The routine with the null action must also run out without trying to
    // call it.
    Time::setTimeScale(0.5f);
    for (int i = 0; i < 7; ++i) Step();  // 0.875 s of game time
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Scheduler::IsRunning(empty));
}

// The routines hold weak references: a destroyed object ends them without being touched.
TEST_F(CoroutineUtilitiesTest, RoutinesEndQuietlyWhenTheirObjectIsDestroyed) {
    Transform* target = GameObject::Create("target")->transform();
    // In the last entry the destroyed object is the target to copy from, not the one being moved,
    // so both references held by the align routine are covered.
    RoutineHandle hs[] = {
        utils->MoveTransformToTargetPosition(obj, {1, 0, 0}, 1.0f, false),
        utils->RotateTransformToTargetRotation(obj, Quaternion::Euler(0, 90, 0), 1.0f, true),
        utils->ScaleTransformToTargetScale(obj, {2, 2, 2}, 1.0f),
        utils->MoveTransformAlongPath(obj, {{0, 0, 0}, {1, 0, 0}}, 1.0f, true, false),
        utils->MoveTransformAlongBezierCurve(obj, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 1.0f, 1.0f, false),
        utils->PingPongTransformScale(obj, {1, 1, 1}, {2, 2, 2}, 1.0f),
        utils->PingPonOnceTransformScale(obj, {1, 1, 1}, {2, 2, 2}, 1.0f),
        utils->AlignTransformWithTarget(obj, target, 1.0f, false, true, true, true),
        utils->AlignTransformWithTarget(target, obj, 1.0f, false, true, true, true),
    };
    // Destroyed at once rather than at the end of the frame, so the next step already finds the
    // object gone.
    Object::DestroyImmediate(obj->gameObject());
    Step();
    for (RoutineHandle h : hs) EXPECT_FALSE(Scheduler::IsRunning(h));
}

// Here obj stays alive, so the endless ping-pong can stop for one reason: the manager that runs it
// has been destroyed.
TEST_F(CoroutineUtilitiesTest, RoutinesEndWithTheManager) {
    RoutineHandle h = utils->PingPongTransformScale(obj, {1, 1, 1}, {2, 2, 2}, 1.0f);
    Object::Destroy(utils->gameObject());
    Step();
    EXPECT_FALSE(Scheduler::IsRunning(h));
}

// Interface elements move through their transform exactly as objects do; their path never turns.
TEST_F(CoroutineUtilitiesTest, RectTransformVariantsMoveTheElementsTransform) {
    GameObject* canvas = GameObject::CreateWith("canvas", std::make_unique<ui::RectTransform>(), nullptr);
    GameObject* el = GameObject::CreateWith("el", std::make_unique<ui::RectTransform>(), canvas->transform());
    // The cast holds because the element was created with a RectTransform as its transform.
    auto* rt = static_cast<ui::RectTransform*>(el->transform());
    canvas->transform()->setPosition({100, 0, 0});
    // Three routines run on the same element at once without disturbing one another, as they write
    // position, scale and rotation respectively.
    utils->MoveRectTransformToTargetPosition(rt, {0, 40, 0}, 0.5f, true);
    utils->ScaleRectTransformToTargetScale(rt, {3, 3, 3}, 0.5f);
    utils->RotateRectTransformToTargetRotation(rt, Quaternion::Euler(0, 0, 90), 0.5f, false);
    Step();
    ExpectNear(rt->localPosition(), {0, 20, 0});
    Step();
    EXPECT_EQ(rt->localPosition(), Vector3(0, 40, 0));
    ExpectNear(rt->position(), {100, 40, 0});
    EXPECT_EQ(rt->localScale(), Vector3(3, 3, 3));
    EXPECT_NEAR(Quaternion::Angle(rt->rotation(), Quaternion::Euler(0, 0, 90)), 0, 1e-3f);

    // Back to no rotation, so that the check after the path step can show that moving along the
    // path does not turn the element.
    rt->setRotation(Quaternion::identity());
    utils->MoveRectTransformAlongPath(rt, {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}}, 1.0f, false);
    Step();
    ExpectNear(rt->position(), {0, 5, 0});
    EXPECT_EQ(rt->rotation(), Quaternion::identity());
    // Both routines now write the position. The path has 0.75 s left, three steps, while the curve
    // needs two; the path thus writes last and its end point (10, 10, 0) remains.
    utils->MoveRectTransformAlongBezierCurve(rt, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, 0.5f, 0.0f, false);
    LogCapture cap;
    // An empty list gets the same error as one that is too short, and it is logged during the
    // call, before any Step.
    utils->MoveRectTransformAlongPath(rt, {}, 1.0f, false);
    EXPECT_TRUE(cap.Contains("At least 2 waypoints are required for a path.", LogLevel::Error));
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_EQ(rt->position(), Vector3(10, 10, 0));  // the path outlives the curve, so its end value stays
}

TEST_F(CoroutineUtilitiesTest, BlendShapeWeightRunsFromItsStartValueToTheTarget) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->indices = {0, 1, 2};
    mesh->AddBlendShape("smile", {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    mesh->MarkModified();
    auto* smr = obj->gameObject()->AddComponent<SkinnedMeshRenderer>();
    smr->mesh = mesh;
    smr->SetBlendShapeWeight(0, 20.0f);
    // The change from 20 to 100 is 80, so each quarter of the second adds 20. The start value is
    // the renderer's current weight, not zero.
    RoutineHandle h = utils->ChangeBlendShapeKey(smr, 0, 100.0f, 1.0f);
    std::vector<float> ws{smr->GetBlendShapeWeight(0)};
    for (int i = 0; i < 4; ++i) {
        Step();
        ws.push_back(smr->GetBlendShapeWeight(0));
    }
    EXPECT_EQ(ws, (std::vector<float>{20, 40, 60, 80, 100}));
    EXPECT_FALSE(Scheduler::IsRunning(h));
    h = utils->ChangeBlendShapeKey(smr, 0, 0.0f, 1.0f);
    // Destroys the component and keeps its object, so the routine has to watch the renderer
    // itself.
    Object::DestroyImmediate(smr);
    Step();
    EXPECT_FALSE(Scheduler::IsRunning(h));
}
