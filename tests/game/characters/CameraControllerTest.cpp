/*
 * Checks the camera rig on three levels: its pure maths (screen fit and smoothing) called
 * directly, the rig following a player in a small running world, and the start countdown. The
 * expected motion comes from a second, independent copy of the smoothing, stepped in parallel with
 * the rig, so both must see the same goals, velocities and step lengths. World tests build the rig
 * first, run one frame to start the game, then move the player and run more frames. The last test
 * repeats this with the shipped settings and world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/CameraController.h"
#include "game/characters/CharacterContent.h"
#include "game/content/ContentFile.h"
#include "game/content/ContentReader.h"
#include "game/session/SessionManager.h"
#include "game/world/WorldContent.h"
#include "tests/game/characters/CharacterTestSupport.h"

using namespace engine;
using game::CameraController;
using game::GameState;
using game::WorldBoundaries;

namespace {

constexpr float kStep = 0.02f;  // one frame = exactly one physics step

// The smoothing written out term by term, as the camera's follow defines it.
Vector3 Formula(Vector3 c, Vector3 g, Vector3& v, float T, float dt) {
    // The floor keeps w finite. With T = 0, w is 20000, x at a 0.02 s step is 400 and e falls to
    // about 7e-8, so the result lands practically on the goal instead of dividing by zero.
    T = std::max(0.0001f, T);
    const float w = 2.0f / T;
    const float x = w * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 d = c - g;
    const Vector3 k = (v + d * w) * dt;
    // k already holds the old velocity, so v may be overwritten here; the position below is built
    // from d and k, not from the new v.
    v = (v - k * w) * e;
    Vector3 r = g + (d + k) * e;
    // The product is positive when r lies beyond the goal as seen from c. Snapping to the goal and
    // clearing v keeps leftover speed from carrying the next step past it again.
    if (Vector3::Dot(g - c, r - g) > 0.0f) {
        r = g;
        v = Vector3::zero();
    }
    return r;
}

// Compares per axis, so a failure shows which component drifted; `what` tells the calls within one
// test apart.
void ExpectNear(Vector3 a, Vector3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Shared set-up for the rig tests. The pointers stay null until Build has run, and calling Build
// again replaces them, so a test must not hold on to the earlier ones after a world reset.
class CameraTest : public game::testing::CharacterWorldTest {
protected:
    CameraController* rig = nullptr;
    Camera* cam = nullptr;
    GameObject* player = nullptr;
    Flow flow;

    // A rig following `player` with the given smoothing; the game runs after the first frame.
    void Build(Vector3 offset, float smooth, bool onlyOnLate, WorldBoundaries bounds = {-100, 100, -100, 100, -100, 100}) {
        flow = BuildFlow();
        player = GameObject::Create("Player");
        GameObject* rigObj = GameObject::Create("CameraRig");
        // The rig stays switched off until its target, settings and child camera are in place, so
        // that whatever runs on activation meets a complete rig. Switching it on any earlier would
        // expose half-set values.
        rigObj->SetActive(false);
        rig = rigObj->AddComponent<CameraController>();
        rig->setTarget(player->transform());
        rig->cameraOffset = offset;
        rig->setSmoothFactor(smooth);
        rig->onlyOnLate = onlyOnLate;
        rig->moveBoundaries = bounds;
        cam = GameObject::Create("Main Camera", rigObj->transform())->AddComponent<Camera>();
        rigObj->SetActive(true);
    }
    Vector3 RigPos() const { return rig->transform()->position(); }
};

// On a tall phone the session widens the view to keep the 9:16 width of the world; the picture then
// slides down so that the 9:16 part sits at the bottom as it does on 9:16, and the extra height
// opens at the top, under the HUD.
TEST(CameraLensDropTest, OnlyTallScreensSlideThePictureDown) {
    struct Case {
        int w, h;
        float drop;
    };
    // The drop is half the extra height as a share of the screen height. At 1080x2400 the 9:16
    // part is 1920 high, so (2400 - 1920) / 2 / 2400 = 0.1; at 1080x2160 it is 240 / 2 / 2160 =
    // 0.05556. Wider screens give 0, and so does an empty 0x0 screen.
    const Case cases[] = {{1080, 1920, 0.0f}, {540, 960, 0.0f}, {1536, 2048, 0.0f}, {1920, 1080, 0.0f},
                          {1080, 2400, 0.1f}, {1080, 2160, 0.05556f}, {0, 0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(CameraController::TallScreenLensDrop(c.w, c.h), c.drop, 1e-5f) << c.w << "x" << c.h;
    // The session's widest view (content: 72 degrees) shows a 20:9 phone the world as wide as 9:16.
    const float fov = game::SessionManager::FitFieldOfView(1080, 2400, 60, 60, 72);
    // Half the visible width is tan(fov / 2) times the aspect, 0.45 for 1080x2400 and 0.5625 for
    // 9:16. Matching a 60 degree view takes about 71.6 degrees, which just fits under the limit of
    // 72.
    EXPECT_NEAR(std::tan(fov * 0.5f * Mathf::Deg2Rad) * 0.45f, std::tan(30.0f * Mathf::Deg2Rad) * 0.5625f, 0.01f);
}

TEST(CameraSmoothingTest, MatchesTheCriticallyDampedFormulaStepByStep) {
    // A fixed seed makes the random cases repeat, so a failing trial can be run again.
    Random::InitState(7);
    for (int trial = 0; trial < 20; ++trial) {
        Vector3 c = Random::insideUnitSphere() * 20.0f, g = Random::insideUnitSphere() * 20.0f;
        Vector3 v = Random::insideUnitSphere() * 5.0f, vRef = v, cRef = c;
        const float T = Random::Range(0.0f, 1.0f);  // 0 exercises the lower bound of T
        for (int i = 0; i < 40; ++i) {
            // Mixes two step lengths within one run, because the carried velocity has to stay
            // right when the frame time changes.
            const float dt = i % 3 == 0 ? 0.02f : 1.0f / 60.0f;
            c = CameraController::SmoothStep(c, g, v, T, dt);
            // Each side carries its own position and velocity, so a small difference would build
            // up over the 40 steps and show, rather than being reset at each comparison.
            cRef = Formula(cRef, g, vRef, T, dt);
            ExpectNear(c, cRef, 1e-4f, "position");
            ExpectNear(v, vRef, 1e-3f, "velocity");
        }
    }
}

TEST(CameraSmoothingTest, PassingTheGoalStopsOnItWithZeroVelocity) {
    Vector3 v{0, 0, 400};  // far too fast: the step would overshoot
    // Without the stop this step would land at about z = 7.4: k = (400 - 4) * 0.02 = 7.92, and 1 +
    // (7.92 - 1) * 0.9232 is far beyond the goal at 1.
    const Vector3 r = CameraController::SmoothStep({0, 0, 0}, {0, 0, 1}, v, 0.5f, 0.02f);
    EXPECT_EQ(r, Vector3(0, 0, 1));
    EXPECT_EQ(v, Vector3::zero());
    // A zero step leaves the position where it is.
    Vector3 v2{1, 0, 0};
    EXPECT_EQ(CameraController::SmoothStep({3, 0, 0}, {0, 0, 0}, v2, 0.5f, 0.0f), Vector3(3, 0, 0));
}

TEST_F(CameraTest, PhysicsStepFollowAppliesTheSmoothingEachStep) {
    Build({0, 10, -8}, 0.25f, false);
    player->transform()->setPosition({2, 0, 5});
    Frames(1, kStep);
    ASSERT_EQ(flow.game->gameState(), GameState::Started);
    // Replay the same steps by hand from the rig's pose.
    Vector3 expect = Vector3::zero(), v;
    // The goal is the player's position plus the offset: (2, 0, 5) + (0, 10, -8) = (2, 10, -3).
    // The first frame already applies one step, starting from the origin with zero velocity.
    expect = Formula(expect, Vector3(2, 10, -3), v, 0.25f, kStep);
    ExpectNear(RigPos(), expect, 1e-5f, "after one step");
    for (int i = 0; i < 30; ++i) {
        Frames(1, kStep);
        // Replays as many steps as the frame really ran. Rounding in the frame clock may give a
        // frame no step or two, and assuming one per frame would then put the replay out of phase.
        for (int s = 0; s < FrameLoop::fixedStepsLastFrame(); ++s) expect = Formula(expect, Vector3(2, 10, -3), v, 0.25f, kStep);
    }
    ExpectNear(RigPos(), expect, 1e-4f, "after many steps");
    EXPECT_GT(RigPos().z, -3.5f);
}

TEST_F(CameraTest, PhysicsFollowGoesOnAfterGameFinishedButNotAfterGameOver) {
    Build({0, 10, -8}, 0.1f, false);
    Frames(1, kStep);
    flow.game->GameFinished();
    player->transform()->setPosition({0, 0, 20});
    Frames(10, kStep);
    // The goal is z = 20 - 8 = 12. Ten steps are 0.2 s, twice the smoothing time, which is enough
    // to pass 5 but not a check of the exact path.
    EXPECT_GT(RigPos().z, 5.0f) << "follows while finished";

    flow.game->StartGame();
    flow.game->GameOver();
    const Vector3 frozen = RigPos();
    player->transform()->setPosition({0, 0, 40});
    Frames(10, kStep);
    // Compared exactly: after game over not even a tiny leftover of the earlier motion may be
    // applied.
    EXPECT_EQ(RigPos(), frozen) << "stops after game over";
}

TEST_F(CameraTest, LateFollowRunsOnlyWhileStarted) {
    Build({0, 10, -8}, 0.1f, true);
    Frames(1, 1.0f / 60);
    player->transform()->setPosition({0, 0, 20});
    Frames(10, 1.0f / 60);
    EXPECT_GT(RigPos().z, 5.0f);
    // Unlike the physics follow, the late follow already stops when the game is finished, not just
    // on game over.
    flow.game->GameFinished();
    const Vector3 frozen = RigPos();
    Frames(10, 1.0f / 60);
    EXPECT_EQ(RigPos(), frozen);
}

TEST_F(CameraTest, NothingFollowsBeforeTheGameStarts) {
    Build({0, 10, -8}, 0.1f, false);
    // Registered but switched off before its start step: the game stays NotStarted.
    ASSERT_EQ(game::GameManager::instance(), flow.game);
    // Must happen before the first frame, since that frame would start the game. The goal would be
    // (0, 10, 12), so a rig still at the origin shows that no follow step ran.
    flow.game->gameObject()->SetActive(false);
    player->transform()->setPosition({0, 0, 20});
    Frames(10, kStep);
    EXPECT_EQ(RigPos(), Vector3::zero());
}

TEST_F(CameraTest, BoundariesHoldTheRigOnTheEdgeWhileItSlidesAlongIt) {
    // The bounds are min and max pairs for x, y and z. With the player at (20, 0, 10) the goal is
    // (20, 10, 2), so x is held at 5 while y and z are reached freely.
    Build({0, 10, -8}, 0.05f, false, {-5, 5, 0, 30, -10, 100});
    Frames(1, kStep);
    player->transform()->setPosition({20, 0, 10});
    Frames(50, kStep);
    EXPECT_NEAR(RigPos().x, 5.0f, 1e-3f);
    EXPECT_NEAR(RigPos().z, 2.0f, 1e-2f);
    player->transform()->setPosition({20, 0, 30});
    Frames(50, kStep);
    EXPECT_NEAR(RigPos().x, 5.0f, 1e-3f) << "stays on the edge";
    EXPECT_NEAR(RigPos().z, 22.0f, 1e-2f) << "slides along it";
    // The near check would accept a value slightly over the edge; this one does not.
    EXPECT_LE(RigPos().x, 5.0f);
}

TEST_F(CameraTest, LookAtTurnsTheRigToFaceTheTarget) {
    Build({0, 10, -8}, 0.1f, false);
    rig->lookAtTarget = true;
    player->transform()->setPosition({3, 0, 4});
    Frames(20, kStep);
    // Taken from the rig's position after the last frame, so the turn has to agree with where the
    // rig ended up, not with where it stood before moving.
    const Vector3 toTarget = (player->transform()->position() - RigPos()).normalized();
    ExpectNear(rig->transform()->forward(), toTarget, 1e-4f, "forward");
}

TEST_F(CameraTest, OffsetOperationsCameraTransformAndFieldOfView) {
    Build({0, 10, -8}, 0.3f, false, {-5, 5, 0, 30, -10, 100});
    Frames(1, kStep);
    EXPECT_EQ(rig->curOffset(), Vector3(0, 10, -8));
    // With true the rig is placed at once. The stored offset keeps the raw values while the
    // position is clamped: x 9 becomes 5 and z -20 becomes -10. With false just the offset
    // changes.
    rig->SetCurrentOffset({9, 12, -20}, true);
    EXPECT_EQ(rig->curOffset(), Vector3(9, 12, -20));
    EXPECT_EQ(RigPos(), Vector3(5, 12, -10)) << "placed at the clamped offset itself";
    rig->SetCurrentOffset({1, 1, 1}, false);
    EXPECT_EQ(RigPos(), Vector3(5, 12, -10));
    rig->cameraSmoothFactor = 0.5f;
    Vector3 v;
    // UpdateOffset eases the current offset towards cameraOffset with cameraSmoothFactor, a
    // separate value from the follow's smoothFactor. It reads the last frame's delta time, so the
    // expected value must use the same.
    const Vector3 expect = Formula({1, 1, 1}, {0, 10, -8}, v, 0.5f, Time::deltaTime());
    rig->UpdateOffset();
    ExpectNear(rig->curOffset(), expect, 1e-5f, "UpdateOffset");
    EXPECT_EQ(rig->GetCameraTransform(), cam->transform());
    rig->SetCameraFOV(63.0f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 63.0f);
}

TEST_F(CameraTest, FocusChangeGlidesToTheObjectAndBackOnceAtATime) {
    Build({0, 10, -8}, 0.5f, false);
    GameObject* pet = GameObject::Create("Pet");
    GameObject* other = GameObject::Create("Other");
    Frames(1, kStep);
    rig->ChangeCameraFocus(pet->transform(), 1.0f);
    EXPECT_TRUE(rig->hasFocusChanged());
    EXPECT_EQ(rig->target(), pet->transform());
    EXPECT_FLOAT_EQ(rig->smoothFactor, 0.3f);
    rig->ChangeCameraFocus(other->transform(), 5.0f);  // ignored, nothing queued
    EXPECT_EQ(rig->target(), pet->transform());
    // 51 frames are 1.02 s, so the hold time has run out and the target is the player again, while
    // the focus smoothing of 0.3 stays on for the way back.
    Frames(51, kStep);  // a little past 1 s
    EXPECT_EQ(rig->target(), player->transform());
    EXPECT_FLOAT_EQ(rig->smoothFactor, 0.3f);
    flow.game->GameOver();  // a running focus change still finishes
    // 76 more frames are 1.52 s, by which time the way back is over, the original factor 0.5 is
    // restored and a new focus change would be accepted.
    Frames(76, kStep);
    EXPECT_FALSE(rig->hasFocusChanged());
    EXPECT_FLOAT_EQ(rig->smoothFactor, 0.5f);
    EXPECT_EQ(rig->target(), player->transform());
}

// Adds a label and a start and end pose to the camera set-up, and records the label's texts so
// that a test can compare the whole sequence.
class CountdownTest : public CameraTest {
protected:
    ui::Text* label = nullptr;
    std::vector<std::string> shown;  // the label's text after each frame, changes only

    void BuildCountdown(int waitTime, bool hasCountdown) {
        Build({0, 10, -8}, 0.5f, false);
        rig->startInitPos = {0, 24, -20};
        rig->startEndPos = {0, 14, -7};
        rig->startInitRot = {60, 0, 0};
        rig->startEndRot = {50, 0, 0};
        rig->setWaitTime(waitTime);
        rig->hasCountdown = hasCountdown;
        GameObject* labelObj = ui::CreateUIObject("CountDown");
        label = labelObj->AddComponent<ui::Text>();
        labelObj->SetActive(false);
        rig->setCountDownText(label);
        rig->setTarget(nullptr);  // keep the follow out of the pose checks
    }
    void Record() {
        // Repeats are skipped, so the list holds the order of the texts and not how long they
        // stayed.
        if (shown.empty() || shown.back() != label->text()) shown.push_back(label->text());
    }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) {
            FrameLoop::Step(dt);
            Record();
        }
    }
};

TEST_F(CountdownTest, CountsThreeTwoOneAtOneSecondStepsThenGo) {
    BuildCountdown(3, true);
    // This frame also sets the delta time that StartCountDown reads for its own first step;
    // without it the timing below would shift.
    Frames(1, 0.3f);
    rig->StartCountDown();
    Record();
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_TRUE(flow.gamePlayPanel->activeSelf());
    // 0.3 s frames: 1.2 s of frame time per number (the excess is dropped), t reaches 1 after 10.
    std::vector<int> changedAt;
    std::string last = label->text();
    for (int i = 1; i <= 12; ++i) {
        FrameLoop::Step(0.3f);
        Record();
        if (label->text() != last) changedAt.push_back(i), last = label->text();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "GO!"}));
    ASSERT_EQ(changedAt.size(), 3u);
    // Elapsed time runs 0.3 in StartCountDown, then 0.6, 0.9 and 1.2 in frames 1 to 3, which
    // passes one second. The count restarts from zero, so the next change takes four more frames
    // and comes at 7.
    EXPECT_EQ(changedAt[0], 3);  // the 4th step of the routine (its first ran in StartCountDown)
    EXPECT_EQ(changedAt[1], 7);
    EXPECT_EQ(rig->transform()->position(), Vector3(0, 14, -7));
    EXPECT_EQ(flow.game->gameState(), GameState::Started);
    Run(2, 0.3f);
    EXPECT_FALSE(label->gameObject()->activeSelf()) << "hidden 0.5 s after GO!";
}

TEST_F(CountdownTest, ZeroShowsForOneFrameWhenTheLastSecondAndTheGlideEndTogether) {
    BuildCountdown(1, true);
    // Steps of 0.25 add up exactly in binary, so the glide and the second reach 1 in the same
    // step; a step such as 0.1 might separate them by rounding.
    Frames(1, 0.25f);
    rig->StartCountDown();  // t = 0.25, elapsed = 0.25
    Run(2, 0.25f);
    EXPECT_EQ(label->text(), "1");
    FrameLoop::Step(0.25f);  // t = 1 and elapsed = 1 in the same step
    EXPECT_EQ(label->text(), "0");
    FrameLoop::Step(0.25f);
    EXPECT_EQ(label->text(), "GO!");
}

TEST_F(CountdownTest, WithoutCountingItPlacesTheEndPoseAndStartsAtOnceAndRunsOnlyOnce) {
    BuildCountdown(3, false);
    Frames(1, kStep);
    // Leaves the started state first, so that finding it started again below is the work of
    // StartCountDown.
    flow.game->GameOver();
    rig->transform()->setPosition({1, 2, 3});
    rig->StartCountDown();
    EXPECT_EQ(rig->transform()->position(), Vector3(0, 14, -7));
    ExpectNear(rig->transform()->eulerAngles(), Vector3(50, 0, 0), 1e-3f, "end rotation");
    EXPECT_EQ(flow.game->gameState(), GameState::Started);
    EXPECT_TRUE(rig->countDownCor());
    // The label is shown by hand here to make the delayed hiding visible: 26 frames are 0.52 s,
    // just past the half second.
    label->gameObject()->SetActive(true);
    Frames(26, kStep);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    rig->transform()->setPosition({1, 2, 3});
    rig->StartCountDown();  // ignored: the countdown runs at most once
    EXPECT_EQ(rig->transform()->position(), Vector3(1, 2, 3));
}

}  // namespace

// The shipped rig keeps the player well inside the view (clear of the top bar and the bottom
// buttons) wherever the player stands in the shipped world — against either side wall, in each
// corner at both ends, at a door — on a 9:16 and a 9:20 screen with the field of view fitted to it.
TEST_F(CameraTest, TheShippedRigKeepsThePlayerFramedAgainstEveryWall) {
    Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
    game::ContentProblems problems;
    const game::ContentReader settings("settings"), worldFile("world");
    const game::CameraDef def =
        game::CharacterContent::Read(game::ContentFile::FromDocument("settings", settings.document(), problems).root()).camera;
    const game::WorldDef world = game::WorldContent::Read(game::ContentFile::FromDocument("world", worldFile.document(), problems).root());
    // Both reads report into the same list, so one check covers them; going on with incomplete
    // content would test meaningless positions.
    ASSERT_TRUE(problems.empty());
    float zEnd = world.startZ, hw = 1e9f;
    // Adds up the section lengths to find the far end and keeps the narrowest half width, so the
    // side spots fit inside whichever section they fall in. A narrowest width of 10 gives hw = 5
    // and side = 4.4.
    for (const game::SectionDef& s : world.sections) zEnd += s.length, hw = std::min(hw, s.width * 0.5f);
    const float near = world.startZ + 0.6f, far = zEnd - 0.6f, side = hw - 0.6f, door = world.startZ + world.sections[0].length - 1.0f;
    const Vector3 spots[] = {{0, 0, near + 4}, {side, 0, 0}, {-side, 0, 0}, {side, 0, near}, {-side, 0, near},
                             {side, 0, far},   {-side, 0, far}, {0, 0, door}, {side, 0, door}};
    struct Screen { float w, h; } screens[] = {{540, 960}, {1080, 2400}};
    for (const Screen& screen : screens) {
        // Each screen starts from an empty world, since the previous rig, player and game objects
        // would otherwise still be there when Build makes new ones.
        FrameLoop::ResetWorld();
        game::testing::ResetGameSingletons();
        Build(def.cameraOffset, def.smoothFactor, def.onlyOnLate, def.moveBoundaries);
        rig->transform()->setEulerAngles(def.eulerAngles);
        cam->setAspect(screen.w / screen.h);
        cam->fieldOfView = game::SessionManager::FitFieldOfView(screen.w, screen.h, 60, 60, 65);
        for (const Vector3& at : spots) {
            player->transform()->setPosition(at);
            Frames(150, kStep);  // settled
            // Aims 0.7 above the player's position, at the body rather than the ground point.
            // Viewport x and y run from 0 to 1 across the screen, and z is the distance in front
            // of the camera.
            const Vector3 v = cam->WorldToViewportPoint(at + Vector3(0, 0.7f, 0));
            // Checked as well as x and y because a point behind the camera can still project to
            // coordinates inside the screen.
            EXPECT_GT(v.z, cam->nearClipPlane);
            EXPECT_TRUE(v.x > 0.2f && v.x < 0.8f && v.y > 0.25f && v.y < 0.75f)
                << "player at (" << at.x << ", " << at.z << ") shows at (" << v.x << ", " << v.y << ") on " << screen.w << "x"
                << screen.h;
        }
    }
}
