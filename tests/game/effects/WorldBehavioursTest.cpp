// The small world behaviours: labels turned to the camera, spinning, bobbing, the scrolling texture
// and the trigger that scales a container while a pet stands in it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/core/TextResources.h"
#include "game/effects/Billboard.h"
#include "game/effects/LookAtCamera.h"
#include "game/effects/ParallaxScrollingController.h"
#include "game/effects/SpinObj.h"
#include "game/effects/TriggerScaleChange.h"
#include "game/effects/WaterBob.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Puts each behaviour on a simple object, steps frames and compares its transform or texture
// offset with a value worked out by hand. The timings rest on frames of 1/60 second, so a frame
// count divided by 60 is the time passed. Where a behaviour has to find its settings or position
// ready when it wakes, the object is filled while off and then switched on. The trigger tests call
// the enter and exit handlers directly and use frames only to let the scaling run.
constexpr float kDt = 1.0f / 60.0f;

// Compares each component on its own, so `tol` is not a limit on the distance; a tolerance of 0
// asks for equality. A failure is reported at these lines and not at the caller's, which is why
// `what` should name the check.
void ExpectNear(Vector3 a, Vector3 b, float tol, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

class WorldBehavioursTest : public testing::CharacterWorldTest {
protected:
    // Positions the rig while it is off, so that the controller wakes where the test wants it and
    // not at the origin.
    GameObject* MakeRig(Vector3 at) {
        GameObject* rigObj = GameObject::Create("CameraRig");
        rigObj->SetActive(false);
        rigObj->AddComponent<CameraController>();
        rigObj->transform()->setPosition(at);
        rigObj->SetActive(true);
        return rigObj;
    }
};

TEST_F(WorldBehavioursTest, BillboardFacesAwayFromTheRigAndKeepsItsTurnWhenOnIt) {
    GameObject* rig = MakeRig({0, 10, -10});
    GameObject* label = GameObject::Create("Label");
    label->AddComponent<Billboard>();
    Frames(1);
    // The billboard follows the rig's transform; no Camera component is made in this test.
    ASSERT_EQ(label->GetComponent<Billboard>()->mainCamTr(), rig->transform());
    // Forward is the label's position minus the rig's: (0, 0, 0) - (0, 10, -10) = (0, -10, 10).
    ExpectNear(label->transform()->forward(), Vector3(0, -10, 10).normalized(), 1e-4f, "faces away from the rig");

    // On the rig itself (and within 0.00001 of it) there is no direction: the last turn stays.
    const Quaternion before = label->transform()->rotation();
    // The last offset lies on the 0.00001 limit itself, the one before it at half of that.
    for (Vector3 off : {Vector3::zero(), Vector3{0.000005f, 0, 0}, Vector3{0, 0, -0.00001f}}) {
        label->transform()->setPosition(rig->transform()->position() + off);
        Frames(1);
        const Quaternion q = label->transform()->rotation();
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped; 1 means the turn has not changed.
        EXPECT_NEAR(std::fabs(Quaternion::Dot(q, before)), 1.0f, 1e-5f) << off.x << " " << off.z;
    }
    // Just past it, it turns again.
    label->transform()->setPosition(rig->transform()->position() + Vector3{1, 0, 0});
    Frames(1);
    ExpectNear(label->transform()->forward(), Vector3::right(), 1e-4f, "turns again once apart");
}

TEST_F(WorldBehavioursTest, LookAtCameraWaitsForACameraThenLooksAlongItsLineOfSight) {
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->setPosition({0, 0, 5});
    sign->AddComponent<LookAtCamera>();
    Frames(2);
    EXPECT_EQ(sign->GetComponent<LookAtCamera>()->mainCamera(), nullptr);
    ExpectNear(sign->transform()->forward(), Vector3::forward(), 1e-5f, "untouched without a camera");

    GameObject* camObj = GameObject::Create("Camera");
    camObj->AddComponent<engine::Camera>();
    camObj->transform()->setPosition({5, 0, 0});
    Frames(1);  // the frame that finds the camera does nothing else
    ExpectNear(sign->transform()->forward(), Vector3::forward(), 1e-5f, "the finding frame");
    Frames(1);
    // Sign minus camera, (0, 0, 5) - (5, 0, 0) = (-5, 0, 5): the sign looks the same way as the
    // line from the camera to it, not back at the camera.
    ExpectNear(sign->transform()->forward(), Vector3(-5, 0, 5).normalized(), 1e-4f, "along the camera's line");
}

TEST_F(WorldBehavioursTest, SpinObjTurnsByDirectionTimesSpeedInScaledTimeWhileSpinning) {
    GameObject* coin = GameObject::Create("Coin");
    auto* spin = coin->AddComponent<SpinObj>();
    spin->direction = {0, 2, 0};
    spin->spinSpeed = 45.0f;  // 90 degrees a second about y
    // 30 frames are 0.5 s, and 90 degrees a second make that 45 degrees.
    Frames(30);
    ExpectNear(coin->transform()->forward(), Quaternion::Euler(0, 45, 0) * Vector3::forward(), 1e-3f, "half a second");
    spin->doSpin = false;
    Frames(30);
    ExpectNear(coin->transform()->forward(), Quaternion::Euler(0, 45, 0) * Vector3::forward(), 1e-3f, "stopped");
    spin->doSpin = true;
    // doSpin is on again here, so only the stopped clock can hold the coin still. A spin driven by
    // unscaled time would fail.
    engine::Time::setTimeScale(0.0f);
    Frames(30);
    ExpectNear(coin->transform()->forward(), Quaternion::Euler(0, 45, 0) * Vector3::forward(), 1e-3f, "paused time");
}

TEST_F(WorldBehavioursTest, WaterBobFollowsTheSineAboutWhereItWasSwitchedOnEachInItsOwnPhase) {
    // A fixed seed gives the same two phases on every run, so the check that they differ cannot
    // fail by chance.
    engine::Random::InitState(7);
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->SetActive(false);
    b->SetActive(false);
    a->transform()->setPosition({1, 2, 3});
    b->transform()->setPosition({1, 2, 3});
    // Configured while off, so that the bob starts from the position set above with its final
    // settings.
    a->AddComponent<WaterBob>()->Configure(0.5f, Vector3::down(), 2.0f);
    b->AddComponent<WaterBob>()->Configure(0.5f, Vector3::down(), 2.0f);
    a->SetActive(true);
    b->SetActive(true);
    const WaterBob* bobA = a->GetComponent<WaterBob>();
    const WaterBob* bobB = b->GetComponent<WaterBob>();
    EXPECT_NE(bobA->offsetValue(), bobB->offsetValue()) << "started together, out of step";
    for (const WaterBob* bob : {bobA, bobB}) {
        // The offset is added to the time before the multiplication by the speed, so at speed 2 it
        // shifts the sine by up to 2 radians either way.
        EXPECT_GE(bob->offsetValue(), -1.0f);
        EXPECT_LE(bob->offsetValue(), 1.0f);
    }
    Frames(20);
    const float t = engine::Time::time();
    // The direction is down, yet the sine is added to the height: a positive sine lifts the
    // object. With an amplitude of 0.5 it moves between 1.5 and 2.5.
    EXPECT_NEAR(a->transform()->position().y, 2.0f + 0.5f * std::sin((t + bobA->offsetValue()) * 2.0f), 1e-4f);
    EXPECT_NEAR(b->transform()->position().y, 2.0f + 0.5f * std::sin((t + bobB->offsetValue()) * 2.0f), 1e-4f);
    EXPECT_FLOAT_EQ(a->transform()->position().x, 1.0f);
}

TEST_F(WorldBehavioursTest, WaterBobSwitchedOffAndOnAgainDoesNotDrift) {
    GameObject* egg = GameObject::Create("Egg");
    egg->transform()->setPosition({0, 1, 0});
    egg->AddComponent<WaterBob>()->Configure(0.3f, Vector3::down(), 3.0f);
    for (int cycle = 0; cycle < 12; ++cycle) {
        // The runs last from 7 to 18 frames.
        Frames(7 + cycle);  // stop at different points of the sine
        egg->SetActive(false);
        ExpectNear(egg->transform()->position(), {0, 1, 0}, 1e-6f, "put back when switched off");
        egg->SetActive(true);
        // The centre is taken anew at each switching-on. If the object were left where the sine
        // had it, say at 1.2, the next bob would swing about 1.2 and the error would add up over
        // the cycles.
        EXPECT_FLOAT_EQ(egg->GetComponent<WaterBob>()->initialPositionValue().y, 1.0f);
    }
}

TEST_F(WorldBehavioursTest, ParallaxScrollsOnlyWhileStartedAndWrapsPastOneWidth) {
    Flow flow = BuildFlow();
    GameObject* water = GameObject::Create("Water");
    water->SetActive(false);
    auto shared = std::make_shared<engine::Material>(engine::Color::white());
    water->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box(), shared);
    auto* scroll = water->AddComponent<ParallaxScrollingController>();
    scroll->scrollSpeed = 1.0f;
    // Switched on last, because the controller makes its copy of the renderer's material when it
    // wakes.
    water->SetActive(true);
    ASSERT_NE(scroll->scrollingMaterial(), nullptr);
    EXPECT_NE(scroll->scrollingMaterial(), shared.get()) << "scrolls its own copy";

    Frames(1);  // the game starts at the end of this frame's start steps
    ASSERT_EQ(flow.game->gameState(), GameState::Started);
    // Measured rather than taken as 0, so the checks hold whether or not the starting frame has
    // already scrolled a little.
    const float before = scroll->currentOffset().x;
    Frames(57);
    // 57 / 60 = 0.95 of a width at speed 1, which stops just short of the wrap.
    EXPECT_NEAR(scroll->currentOffset().x, before + 0.95f, 1e-3f);
    Frames(6);  // passes 1 and goes on from just above 0
    const float after = scroll->currentOffset().x;
    // 63 frames scroll 1.05 widths in all. Taking off one whole width leaves 0.05; a reset to 0
    // would lose the part beyond 1 and make the texture jump.
    EXPECT_NEAR(after, before + 0.05f, 1e-3f) << "wrapped by one whole width";
    EXPECT_GT(after, 0.0f);
    Frames(6);
    EXPECT_NEAR(scroll->currentOffset().x, after + 0.1f, 1e-3f);
    EXPECT_NEAR(scroll->scrollingMaterial()->GetTextureOffset("_BaseMap").x, scroll->currentOffset().x, 1e-6f);
    // The shared material must stay as it was, or other renderers using it would scroll too.
    EXPECT_EQ(shared->GetTextureOffset("_BaseMap").x, 0.0f);

    flow.game->GameOver();
    const float stopped = scroll->currentOffset().x;
    Frames(30);
    // Compared without a tolerance, since not even a small step may be taken.
    EXPECT_EQ(scroll->currentOffset().x, stopped) << "stands still while not Started";
}

class TriggerScaleTest : public WorldBehavioursTest {
protected:
    GameObject* box = nullptr;
    TriggerScaleChange* zone = nullptr;

    void SetUp() override {
        WorldBehavioursTest::SetUp();
        box = GameObject::Create("Box");
        GameObject* trigger = GameObject::Create("Zone");
        zone = trigger->AddComponent<TriggerScaleChange>();
        zone->container = box;  // defaults: to (2, 2, 2) at 2 units a second
        // Lets the zone go through its first frame before a test sends it visitors.
        Frames(1);
    }
    // Makes something to hand to the zone's handlers. The layer decides whether it counts; the
    // name is only a label.
    engine::Collider* Visitor(const char* name, int32_t layer) {
        GameObject* go = GameObject::Create(name);
        go->setLayer(layer);
        return go->AddComponent<engine::SphereCollider>(0.5f);
    }
    // One axis is enough, because the box grows equally along all three.
    float Scale() const { return box->transform()->localScale().x; }
};

TEST_F(TriggerScaleTest, GrowsInRootThreeOverTwoSecondsAndTurnsBackFromHalfWay) {
    engine::Collider* pet = Visitor("Pet", TextResources::LAYER_PET);
    // The routine takes its first step as it starts, then one a frame: 26 steps are 0.433 s of
    // the 0.866 s growth.
    zone->OnTriggerEnter(*pet);
    Frames(25);
    // The way from (1, 1, 1) to (2, 2, 2) is 1.732 units long. 26 steps of 2 / 60 cover 0.867 of
    // them, which is half.
    EXPECT_NEAR(Scale(), 1.5f, 0.01f);
    // The way back starts at the scale reached and keeps the same speed, so half the growth takes
    // half the time to undo.
    zone->OnTriggerExit(*pet);
    Frames(25);
    EXPECT_GT(Scale(), 1.0f) << "0.417 s in, not back yet";
    Frames(2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "back in about 0.433 s, exactly";

    zone->OnTriggerEnter(*pet);
    Frames(50);
    EXPECT_LT(Scale(), 2.0f) << "0.85 s: still growing";
    Frames(2);
    // 52 steps would cover 1.733 units, slightly more than the 1.732 needed, so the last step has
    // to end on the target instead of passing it.
    ExpectNear(box->transform()->localScale(), {2, 2, 2}, 0.0f, "the target exactly after 0.866 s");
}

TEST_F(TriggerScaleTest, OnlyTheFirstPetCountsAndThePlayerNever) {
    engine::Collider* player = Visitor("Player", TextResources::LAYER_PLAYER);
    zone->OnTriggerEnter(*player);
    Frames(10);
    // Despite its name the flag stays false for the player.
    EXPECT_FALSE(zone->isPlayerInside());
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the player's layer (6) does not trigger";

    engine::Collider* first = Visitor("First", TextResources::LAYER_PET);
    engine::Collider* second = Visitor("Second", TextResources::LAYER_PET);
    zone->OnTriggerEnter(*first);
    Frames(20);
    const float grown = Scale();
    zone->OnTriggerEnter(*second);  // changes nothing: the growth goes on from where it is
    Frames(1);
    // Had the second pet restarted the growth from the original size, the scale would have dropped
    // below `grown` here.
    EXPECT_GT(Scale(), grown);
    Frames(60);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    zone->OnTriggerExit(*first);  // shrinks although the second is still inside
    Frames(60);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // The box is already back at its first size, so a late exit must neither shrink it further nor
    // set it moving again.
    zone->OnTriggerExit(*second);
    Frames(5);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(zone->isPlayerInside());
}

}  // namespace
}  // namespace game
