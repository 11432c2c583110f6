/*
 * Walks a player controller through a small built world and checks what each frame leaves in the
 * body, the animator and the controller, then does the same for the hint bubble. Build lays out
 * ground, joystick, player and game flow; a test then sets the stick, steps frames of one fixed
 * length and reads the result. The stick is read after the physics step of the same frame, so a
 * new direction moves or turns the body one frame later, and the frame counts allow for that.
 * Player tests must call Build first, because SetUp creates neither stick nor player.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllers.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldText.h"
#include "game/art/GameAnimators.h"
#include "game/characters/CharacterAnimationController.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/characters/PlayerGuidanceController.h"
#include "game/core/TextResources.h"
#include "tests/game/characters/CharacterTestSupport.h"

using namespace engine;
using game::AnimationParameter;
using game::AnimatorParameterType;
using game::CharacterAnimationController;
using game::GameState;
using game::PlayerCharacterController;
using game::PlayerGuidanceController;

namespace {

// Frame counts turn into seconds through this value: 50 frames are 1 s.
constexpr float kStep = 0.02f;  // one frame = one physics step

class PlayerTest : public game::testing::CharacterWorldTest {
protected:
    // Filled by Build and not owned here. After TearDown they point into a world that is gone, so
    // Build has to run again before they are used.
    Flow flow;
    FloatingJoystick* stick = nullptr;
    GameObject* player = nullptr;
    Rigidbody* body = nullptr;
    Animator* animator = nullptr;
    PlayerCharacterController* pc = nullptr;

    // Physics, the player singleton and input are reset here as well as in TearDown, so a pointer
    // left pressed or a body left over from one test cannot steer the next.
    void SetUp() override {
        CharacterWorldTest::SetUp();
        PhysicsWorld::Reset();
        PlayerCharacterController::ResetSingletonForTests();
        Input::Reset();
        ui::EventSystem::Install();
    }
    void TearDown() override {
        CharacterWorldTest::TearDown();
        PhysicsWorld::Reset();
        PlayerCharacterController::ResetSingletonForTests();
        Input::Reset();
    }

    // Ground, a full-screen joystick without a dead zone of its own, and the player standing on the
    // ground, wired as the scene builder does. The game runs from the first frame.
    void Build(bool withAnimation = true, float moveSpeed = 300.0f, float rotateSpeed = 10.0f) {
        flow = BuildFlow();
        GameObject* ground = GameObject::Create("Ground");
        ground->setLayer(game::TextResources::LAYER_GROUND);
        ground->transform()->setPosition({0, -0.5f, 0});
        // A box 1 high centred at y = -0.5 has its top at y = 0, which is also where the capsule
        // below ends: centre 0.7 less half of 1.4.
        ground->AddComponent<BoxCollider>(Vector3(200, 1, 200));

        GameObject* stickObj = ui::CreateUIObject("Joystick");
        ui::RectOf(stickObj)->setSizeDelta({0, 0});  // no rectangle of its own: presses anywhere
        stick = stickObj->AddComponent<FloatingJoystick>();
        // With no dead zone in the stick, small deflections such as 0.0499 reach the controller
        // unchanged, so its own threshold is the one under test.
        stick->setDeadZone(0.0f);
        stick->setKeyboardEnabled(false);
        // The player is given no stick directly; the menu is the one object that receives it here.
        flow.menu->setFloatingJoystick(stick);

        player = GameObject::Create("Player");
        // Kept inactive until the body, collider, model, driver and speeds are in place, so the
        // controller starts on a complete object.
        player->SetActive(false);
        player->setLayer(game::TextResources::LAYER_PLAYER);
        body = player->AddComponent<Rigidbody>();
        body->setFreezeRotation(true);
        body->setIsKinematic(true);
        player->AddComponent<CapsuleCollider>(0.45f, 1.4f)->setCenter({0, 0.7f, 0});
        if (withAnimation) {
            GameObject* model = GameObject::Create("Model", player->transform());
            animator = model->AddComponent<Animator>(game::GameAnimators::Character());
            auto* driver = model->AddComponent<CharacterAnimationController>();
            // Declares the two parameters that the controller writes and AnimMoving and AnimSpeed
            // read back.
            driver->animationConfigs = {{AnimationParameter::Moving, AnimatorParameterType::Bool},
                                        {AnimationParameter::Speed, AnimatorParameterType::Float}};
        }
        pc = player->AddComponent<PlayerCharacterController>();
        pc->moveSpeed = moveSpeed;
        pc->rotateSpeed = rotateSpeed;
        player->SetActive(true);
        Frames(1, kStep);
        ASSERT_EQ(flow.game->gameState(), GameState::Started);
    }
    // The direction stays in force over all following frames until another Hold replaces it or
    // Release clears it.
    void Hold(Vector2 d) { stick->SetSimulatedDirection(d); }
    void Release() { stick->ClearSimulated(); }
    Vector3 Pos() const { return player->transform()->position(); }
    // Needs a Build with animation; without it animator is still null. The same goes for
    // AnimSpeed.
    bool AnimMoving() const { return animator->GetBool("Moving"); }
    float AnimSpeed() const { return animator->GetFloat("Speed"); }
};

// The threshold is inclusive and applies to the length of the deflection, not to each axis: (0.03,
// 0.04) has length 0.05 and walks, though neither part reaches 0.05 alone. Holding the stick
// counts as input even at zero deflection, and Speed receives the raw length whether or not the
// player walks.
TEST_F(PlayerTest, DeadZoneStartsWalkingAtExactlyFiveHundredths) {
    struct Case {
        Vector2 d;
        bool walks;
    } cases[] = {{{0.0f, 0.05f}, true}, {{0.0f, 0.0499f}, false}, {{0.05f, 0.0f}, true}, {{0.03f, 0.04f}, true},
                 {{0.0f, 0.0f}, false}, {{-1.0f, 0.0f}, true}};
    for (const Case& c : cases) {
        Build();
        Hold(c.d);
        Frames(1, kStep);
        EXPECT_TRUE(pc->inputState());
        EXPECT_EQ(pc->isMoving(), c.walks) << c.d.x << "," << c.d.y;
        EXPECT_EQ(body->isKinematic(), !c.walks);
        EXPECT_EQ(AnimMoving(), c.walks);
        EXPECT_NEAR(AnimSpeed(), c.d.magnitude(), 1e-6f);
        // Each case needs a player that has never walked, so the world is taken down and set up
        // again inside the loop. The last SetUp leaves a fresh world for the fixture's own
        // TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(PlayerTest, FullDeflectionAtMoveSpeed300WalksSixUnitsASecond) {
    Build();
    const Vector3 start = Pos();
    Hold({0, 1});
    Frames(1, kStep);  // this frame's step still had no direction
    const Vector3 walkStart = Pos();
    Frames(50, kStep);  // one second of physics steps
    // 300 times the 0.02 step gives 6 units a second; 50 steps of 0.02 s then cover 6 units.
    EXPECT_NEAR(body->velocity().z, 6.0f, 1e-4f);
    EXPECT_NEAR(Pos().z - walkStart.z, 6.0f, 0.02f);
    EXPECT_NEAR(Pos().x, start.x, 1e-4f);
    EXPECT_NEAR(Pos().y, start.y, 0.05f) << "stands on the ground";
    EXPECT_EQ(pc->moveDir(), Vector3(0, 0, 1));
}

TEST_F(PlayerTest, ReleasingThePointerStopsAtOnceInThatFrame) {
    Build();
    // A real finger: press, drag the knob fully up, release.
    const float r = stick->radius();
    // The press gets a frame of its own before the drag, so the knob has a starting point. Moving
    // the pointer up by one radius is then full deflection, which is why Speed reads 1.
    Input::SimulatePointer(true, {500, 500});
    Frames(1, kStep);
    Input::SimulatePointerMove({500, 500 + r});
    Frames(5, kStep);
    ASSERT_TRUE(pc->isMoving());
    ASSERT_GT(body->velocity().z, 5.0f);
    EXPECT_NEAR(AnimSpeed(), 1.0f, 1e-4f);

    Input::SimulatePointer(false, {500, 500 + r});
    Frames(1, kStep);
    EXPECT_FALSE(pc->inputState());
    EXPECT_FALSE(pc->isMoving());
    EXPECT_EQ(body->velocity(), Vector3::zero());
    EXPECT_EQ(body->angularVelocity(), Vector3::zero());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(AnimMoving());
    EXPECT_FLOAT_EQ(AnimSpeed(), stick->Direction().magnitude()) << "Speed is still written that frame";
    const Vector3 stopped = Pos();
    // Ten more frames show that no leftover velocity carries the body on.
    Frames(10, kStep);
    EXPECT_NEAR((Pos() - stopped).magnitude(), 0.0f, 1e-5f);
}

TEST_F(PlayerTest, ScriptedStickReleaseStopsLikeAFinger) {
    Build();
    Hold({0, 1});
    Frames(10, kStep);
    ASSERT_TRUE(pc->isMoving());
    Release();
    Frames(1, kStep);
    EXPECT_FALSE(pc->isMoving());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->velocity(), Vector3::zero());
}

// Only letting go makes the body kinematic again. Input inside the dead zone leaves that flag as
// it was: a player that never walked stays kinematic, as in the dead zone cases above, while one
// that was walking stays dynamic.
TEST_F(PlayerTest, FallingIntoTheDeadZoneWhileHeldZeroesVelocityButStaysDynamic) {
    Build();
    Hold({1, 0});
    Frames(10, kStep);
    Hold({0.01f, 0});
    Frames(1, kStep);
    EXPECT_TRUE(pc->inputState());
    EXPECT_FALSE(pc->isMoving());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_EQ(pc->moveDir(), Vector3(1, 0, 0)) << "the last direction is kept";
    EXPECT_FLOAT_EQ(AnimSpeed(), 0.01f);
}

TEST_F(PlayerTest, TurningWithoutADirectionKeepsTheFacingThenTurnsTowardTravel) {
    Build();
    const Quaternion facing = Quaternion::Euler(0, 90, 0);
    player->transform()->setRotation(facing);
    Frames(20, kStep);
    EXPECT_EQ(pc->moveDir(), Vector3::zero());
    EXPECT_LT(Quaternion::Angle(player->transform()->rotation(), facing), 1e-3f);

    // One walking frame toward -z, then release: the character keeps turning toward -z.
    Hold({0, -1});
    // The first frame only stores the direction, after its physics step; the second frame's step
    // is the first to use it.
    Frames(2, kStep);
    Release();
    Frames(1, kStep);
    const float angleAfterStop = Quaternion::Angle(player->transform()->rotation(), Quaternion::Euler(0, 180, 0));
    // The stored direction outlives the release, so turning goes on. At the default rotateSpeed
    // each step closes about a fifth of the gap (10 * 0.02 = 0.2), and 100 steps leave far less
    // than the 1 degree allowed.
    Frames(100, kStep);
    const float angleLater = Quaternion::Angle(player->transform()->rotation(), Quaternion::Euler(0, 180, 0));
    EXPECT_LT(angleLater, angleAfterStop);
    EXPECT_LT(angleLater, 1.0f);
}

TEST_F(PlayerTest, OneTurnStepIsTheNormalisedBlendByRotateSpeedTimesStep) {
    Build(true, 300.0f, 5.0f);
    Hold({1, 0});
    Frames(1, kStep);  // Update stores the direction after this frame's step
    const Quaternion q0 = player->transform()->rotation();
    Frames(1, kStep);
    // The blend is 5 * 0.02 = 0.1. From +z toward +x the normalised blend turns about 8.3 degrees
    // in this step, where a spherical one would turn 9, so the 0.01 degree tolerance tells the two
    // apart.
    const Quaternion expect = Quaternion::Lerp(q0, Quaternion::LookRotation({1, 0, 0}), 5.0f * kStep);
    EXPECT_LT(Quaternion::Angle(player->transform()->rotation(), expect), 1e-2f);
}

TEST_F(PlayerTest, LeavingStartedFreezesBothSteps) {
    Build();
    Hold({0, 1});
    Frames(10, kStep);
    flow.game->GameOver();
    // The changed direction is the probe: if input were still read after GameOver, moveDir would
    // become (1, 0, 0).
    Hold({1, 0});
    Frames(5, kStep);
    EXPECT_TRUE(pc->isMoving()) << "state kept as it was";
    EXPECT_EQ(pc->moveDir(), Vector3(0, 0, 1));
    EXPECT_TRUE(AnimMoving());
}

TEST_F(PlayerTest, WalksWithoutAnAnimationDriver) {
    Build(/*withAnimation=*/false);
    EXPECT_EQ(pc->characterAnimationController(), nullptr);
    pc->SetAnimationState(AnimationParameter::Moving, true);  // nothing to forward to
    Hold({0, 1});
    // The first frame only stores the direction, so 19 steps at 6 units a second cover about 2.3
    // units, well past the 1 that is checked.
    Frames(20, kStep);
    EXPECT_TRUE(pc->isMoving());
    EXPECT_GT(Pos().z, 1.0f);
}

// ---- the hint bubble ----------------------------------------------------------------------------

class GuidanceTest : public PlayerTest {
protected:
    PlayerGuidanceController* bubble = nullptr;
    Animator* bubbleAnim = nullptr;
    ui::WorldText* label = nullptr;

    // Does not depend on Build, so the bubble can be tested without a player. The label is handed
    // over while the object is still inactive, before the controller starts.
    void BuildBubble() {
        GameObject* go = GameObject::Create("GuidanceBubble");
        go->SetActive(false);
        bubbleAnim = go->AddComponent<Animator>(AnimatorControllers::HintBubble());
        label = go->AddComponent<ui::WorldText>();
        bubble = go->AddComponent<PlayerGuidanceController>();
        bubble->setGuidanceTMP(label);
        go->SetActive(true);
    }
    // The animator flag that follows the hint: set when a hint is given, cleared when its time
    // runs out.
    bool In() const { return bubbleAnim->GetBool("In"); }
};

// In these literals a doubled backslash is one character of input. Backslash and n together become
// a line break; any other backslash is dropped and the character after it stays, so "\t" leaves a
// plain t. Of two backslashes before an n, the first vanishes and the second makes the break. A
// lone backslash at the end is dropped too.
TEST(GuidanceTextTest, BackslashNBreaksTheLineAndOtherBackslashesVanish) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"Collect gold", "Collect gold"},
                 {"Hatch an egg\\nthen equip it", "Hatch an egg\nthen equip it"},
                 {"a\\\\nb", "a\nb"},
                 {"tab\\t and \\ slash", "tabt and  slash"},
                 {"end\\", "end"},
                 {"\\n\\n", "\n\n"},
                 {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(PlayerGuidanceController::FormatGuidanceText(c.in), c.out) << c.in;
}

TEST_F(GuidanceTest, AHintShowsForItsTimeAndAReplacementRestartsTextAnimationAndTime) {
    BuildBubble();
    bubble->SetGuidance("First\\nline", 1.0f);
    EXPECT_TRUE(bubble->isShowing());
    EXPECT_TRUE(In());
    EXPECT_EQ(label->text(), "First\nline");
    Frames(30, kStep);  // 0.6 s: the bubble has popped in
    EXPECT_FALSE(bubbleAnim->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));

    bubble->SetGuidance("Second", 1.0f);
    EXPECT_EQ(label->text(), "Second");
    EXPECT_TRUE(In());
    // The animator needs a frame to enter the state. The bubble had left Hidden by now, so being
    // in PopIn again shows that the second hint restarted the animation.
    Frames(1, kStep);
    EXPECT_TRUE(bubbleAnim->GetCurrentAnimatorStateInfo(0).IsName("PopIn")) << "the show animation replays";
    Frames(35, kStep);  // 1.32 s after the first hint, 0.72 s after the second
    EXPECT_TRUE(bubble->isShowing()) << "the full time starts over";
    // That makes 56 frames, or 1.12 s, since the second hint, just past its 1 s.
    Frames(20, kStep);
    EXPECT_FALSE(bubble->isShowing());
    EXPECT_FALSE(In());
}

TEST_F(GuidanceTest, SetNextActionUsesTheGuidanceTime) {
    Build();
    BuildBubble();
    pc->setPlayerGuidanceController(bubble);
    pc->setGuidanceTime(9.0f);
    // Values above 5 seconds are cut to 5, so the 9 asked for is not kept.
    EXPECT_FLOAT_EQ(pc->guidanceTime, 5.0f);
    pc->setGuidanceTime(2.0f);
    pc->SetNextAction("Walk to the egg");
    EXPECT_EQ(label->text(), "Walk to the egg");
    // 95 frames are 1.9 s, just inside the 2 s set above; the 10 that follow bring it to 2.1 s,
    // just outside.
    Frames(95, kStep);
    EXPECT_TRUE(bubble->isShowing());
    Frames(10, kStep);
    EXPECT_FALSE(bubble->isShowing());
}

}  // namespace
