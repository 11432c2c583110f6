/*
 * Builds the player and camera rig from the shipped settings and lets them run together on a
 * physics ground, driven by a simulated joystick. The order matters: the game flow, ground and
 * stick come first, then the player, then the rig, which needs the player's transform as its
 * target. Expected values are read from the same settings, so retuning the content does not
 * require new numbers here. The tests also compare the state dump with the live objects, including
 * when there are none.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CameraController.h"
#include "game/characters/CharacterAnimationController.h"
#include "game/characters/CharacterDump.h"
#include "game/characters/CharacterFactory.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/characters/PlayerGuidanceController.h"
#include "game/content/ContentReader.h"
#include "game/core/TextResources.h"
#include "game/world/FallRecoveryController.h"
#include "tests/game/characters/CharacterTestSupport.h"

using namespace engine;
using game::CameraController;
using game::CharacterFactory;
using game::ContentReader;
using game::PlayerCharacterController;

namespace {

// Physics, input and the player singleton live outside the world that the base fixture handles, so
// they are reset here as well; otherwise bodies or a player from one test could leak into the
// next.
class FactoryTest : public game::testing::CharacterWorldTest {
protected:
    void SetUp() override {
        CharacterWorldTest::SetUp();
        PhysicsWorld::Reset();
        PlayerCharacterController::ResetSingletonForTests();
        Input::Reset();
        ui::EventSystem::Install();
        Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
    }
    void TearDown() override {
        // The base fixture clears up first, then the physics world and the singleton that its
        // objects were using are reset.
        CharacterWorldTest::TearDown();
        PhysicsWorld::Reset();
        PlayerCharacterController::ResetSingletonForTests();
    }
};

TEST_F(FactoryTest, TheShippedSettingsBuildAPlayerAndARigThatWalkAndFollow) {
    const ContentReader settings("settings");
    ASSERT_TRUE(settings.ok());
    Flow flow = BuildFlow();
    GameObject* ground = GameObject::Create("Ground");
    ground->setLayer(game::TextResources::LAYER_GROUND);
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height the player is
    // expected to stand at.
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>(Vector3(200, 1, 400));
    GameObject* stickObj = ui::CreateUIObject("Joystick");
    auto* stick = stickObj->AddComponent<FloatingJoystick>();
    // No dead zone, so the simulated direction is not cut off or reduced near the centre.
    stick->setDeadZone(0.0f);
    flow.menu->setFloatingJoystick(stick);

    PlayerCharacterController* pc = CharacterFactory::BuildPlayer(nullptr, settings);
    ASSERT_NE(pc, nullptr);
    CameraController* rig = CharacterFactory::BuildCameraRig(nullptr, settings, pc->transform());
    ASSERT_NE(rig, nullptr);

    // Shape of the player.
    GameObject* player = pc->gameObject();
    EXPECT_EQ(player->layer(), game::TextResources::LAYER_PLAYER);
    // The second argument is the fallback for a missing key; here and below the expected value is
    // looked up instead of written out.
    EXPECT_EQ(pc->transform()->position(), settings.Vec3("player.spawn", {}));
    auto* rb = player->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_FLOAT_EQ(pc->moveSpeed, settings.Float("player.moveSpeed", 0));
    EXPECT_FLOAT_EQ(pc->guidanceTime, settings.Float("player.guidanceTime", 0));
    Transform* magnet = player->transform()->Find("Magnet");
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(magnet->gameObject()->layer(), game::TextResources::LAYER_MAGNET);
    auto* sphere = magnet->gameObject()->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_FLOAT_EQ(sphere->radius(), settings.Float("player.magnetRadius", 0));
    ASSERT_NE(pc->playerGuidanceController(), nullptr);
    auto* driver = player->GetComponentInChildren<game::CharacterAnimationController>();
    ASSERT_NE(driver, nullptr);
    ASSERT_NE(driver->animator(), nullptr);
    EXPECT_EQ(driver->animationConfigs.size(), 2u);

    // Shape of the rig.
    ASSERT_NE(rig->GetCameraTransform(), nullptr);
    EXPECT_EQ(Camera::main(), rig->GetCameraTransform()->gameObject()->GetComponent<Camera>());
    EXPECT_EQ(rig->target(), pc->transform());

    // One frame without input lets the objects start before the stick is pushed.
    Frames(1, 0.02f);
    stick->SetSimulatedDirection({0, 1});
    Frames(100, 0.02f);
    EXPECT_TRUE(pc->isMoving());
    EXPECT_TRUE(driver->animator()->GetBool("Moving"));
    // The move speed is scaled by the 0.02 s step before it becomes a velocity, so a setting of
    // 300 would mean 6 units per second.
    const float expectedSpeed = settings.Float("player.moveSpeed", 0) * 0.02f;
    EXPECT_NEAR(rb->velocity().z, expectedSpeed, 1e-3f);
    // The 100 frames last 2 s, but just 1.5 s worth of travel is demanded, which leaves room for
    // getting up to speed. At 6 units per second the player must be past z = 13.
    EXPECT_GT(pc->transform()->position().z, 4.0f + expectedSpeed * 1.5f);
    EXPECT_NEAR(pc->transform()->position().y, 0.0f, 0.05f) << "stands on the ground";

    nlohmann::json dump;
    game::DumpCharacters(dump);
    EXPECT_FLOAT_EQ(dump["player"]["z"].get<float>(), pc->transform()->position().z);
    EXPECT_EQ(dump["player"]["moving"], true);
    ASSERT_TRUE(game::PlayerWorldPosition().has_value());
    EXPECT_EQ(*game::PlayerWorldPosition(), pc->transform()->position());
    const Vector3 camPos = rig->GetCameraTransform()->position();
    EXPECT_FLOAT_EQ(dump["camera"]["z"].get<float>(), camPos.z);
    // The camera's offset is added to the player's position and up to 2 units of lag are allowed,
    // since the smoothed follow trails a moving target.
    EXPECT_GT(camPos.z, pc->transform()->position().z + settings.Vec3("camera.cameraOffset", {}).z - 2.0f)
        << "the rig keeps up";

    // The doubled backslash puts a backslash and the letter n into the text, two characters rather
    // than a line break.
    pc->SetNextAction("Find the\\ngold");
    Frames(1, 0.02f);
    EXPECT_TRUE(pc->playerGuidanceController()->isShowing());

    stick->ClearSimulated();
    Frames(1, 0.02f);
    // The same JSON object is filled again, so the moving flag from the first dump has to be
    // overwritten.
    game::DumpCharacters(dump);
    EXPECT_EQ(dump["player"]["moving"], false);
}

// Whatever lets the player through, it is put back at its spawn and the camera never dips below the
// ground while it falls and returns.
TEST_F(FactoryTest, APlayerWhoFallsOutIsPutBackAndTheCameraStaysAboveTheGround) {
    const ContentReader settings("settings");
    Flow flow = BuildFlow();
    GameObject* ground = GameObject::Create("Ground");
    ground->setLayer(game::TextResources::LAYER_GROUND);
    ground->transform()->setPosition({0, -0.5f, 4});
    // The slab is 6 by 6 around (0, 4), so it spans x from -3 to 3 and its top is at y = 0.
    ground->AddComponent<BoxCollider>(Vector3(6, 1, 6));  // no walls: its edge is 3 units away
    GameObject* stickObj = ui::CreateUIObject("Joystick");
    auto* stick = stickObj->AddComponent<FloatingJoystick>();
    stick->setDeadZone(0.0f);
    flow.menu->setFloatingJoystick(stick);
    PlayerCharacterController* pc = CharacterFactory::BuildPlayer(nullptr, settings);
    auto* guard = pc->gameObject()->AddComponent<game::FallRecoveryController>();
    guard->killHeight = -10.0f;
    CameraController* rig = CharacterFactory::BuildCameraRig(nullptr, settings, pc->transform());
    // Noted before the first frame, while the player still stands where the factory placed it.
    const Vector3 spawn = pc->transform()->position();

    LogCapture log;
    Frames(1, 0.02f);
    stick->SetSimulatedDirection({1, 0});
    // The camera minimum starts very high so that the first reading replaces it; starting at 0
    // would hide how low the camera really came.
    float lowestPlayer = 0.0f, lowestCamera = 1e9f;
    // Stops at the first recovery, or after 400 frames (8 s) if none comes, in which case the
    // count below fails instead of the loop hanging.
    for (int i = 0; i < 400 && guard->recoveries() == 0; ++i) {
        Frames(1, 0.02f);
        lowestPlayer = std::min(lowestPlayer, pc->transform()->position().y);
        lowestCamera = std::min(lowestCamera, rig->GetCameraTransform()->position().y);
    }
    stick->ClearSimulated();
    ASSERT_EQ(guard->recoveries(), 1) << "walked off the edge and was caught";
    EXPECT_TRUE(log.Contains("Player fell out of the world", LogLevel::Warning));
    // The height is noticed in steps, so the player may sink a little below -10 before being
    // caught. At 14 units per second one step covers 0.28, well within the extra unit.
    EXPECT_GT(lowestPlayer, -11.0f);
    // Another 3 s, in which the player settles and the camera glides back; its height is still
    // tracked, because the return could dip as well.
    for (int i = 0; i < 150; ++i) {
        Frames(1, 0.02f);
        lowestCamera = std::min(lowestCamera, rig->GetCameraTransform()->position().y);
    }
    EXPECT_LT(Vector3::Distance(pc->transform()->position(), spawn), 0.25f) << "stands at the spawn again (the stick was held a step longer)";
    EXPECT_GE(lowestCamera, 0.0f);
    nlohmann::json dump;
    game::DumpCharacters(dump);
    EXPECT_EQ(dump["player"]["fallRecoveries"], 1);
}

TEST_F(FactoryTest, DumpWithoutPlayerOrCameraIsNull) {
    nlohmann::json dump;
    game::DumpCharacters(dump);
    // Reading a missing key with [] on a non-const JSON object inserts null, so this holds whether
    // the dump wrote null or left the key out.
    EXPECT_TRUE(dump["player"].is_null());
    EXPECT_TRUE(dump["camera"].is_null());
    EXPECT_FALSE(game::PlayerWorldPosition().has_value());
    // Asking for the dump or the position must not create a player as a side effect, so the scene
    // is searched directly instead of going through the singleton.
    EXPECT_EQ(SceneManager::FindObjectOfType<PlayerCharacterController>(), nullptr) << "no temporary manager";
}

}  // namespace
