/*
 * Runs the game from its start-up scene to a walking player and compares the distance covered with
 * the speed in the settings. Scene 0 creates the session manager, whose run must bring up scene 1,
 * where the ground, joystick, player and camera rig are built. The test then holds a simulated
 * stick for a fixed number of frames and reads the result from the character dump.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterDump.h"
#include "game/characters/CharacterFactory.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/content/ContentReader.h"
#include "game/core/TextResources.h"
#include "game/session/SessionManager.h"
#include "tests/game/characters/CharacterTestSupport.h"

using namespace engine;
using game::PlayerCharacterController;
using game::SessionManager;

namespace {

// The start-up scene loads a game scene made of a ground, the joystick, the player and the rig,
// all from the shipped settings, as the scene builders do.
class StartupToWalkTest : public game::testing::CharacterWorldTest {
protected:
    void SetUp() override {
        CharacterWorldTest::SetUp();
        PhysicsWorld::Reset();
        PlayerCharacterController::ResetSingletonForTests();
        Input::Reset();
        ui::EventSystem::Install();
        Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
        SceneManager::RegisterScene(0, "Startup", [](Scene&) {
            GameObject* go = GameObject::Create("SessionManager");
            // The object stays inactive while the component is added and configured, so the
            // settings are in place by the time it becomes active.
            go->SetActive(false);
            go->AddComponent<SessionManager>()->Configure(game::ContentReader("settings"));
            go->SetActive(true);
        });
        SceneManager::RegisterScene(1, "Game", [](Scene&) {
            const game::ContentReader settings("settings");
            Flow flow = BuildFlow();
            GameObject* ground = GameObject::Create("Ground");
            ground->setLayer(game::TextResources::LAYER_GROUND);
            // The top of the ground lies at y = 0, and its 300 length around z = 100 reaches from
            // -50 to 250, leaving room for the walk along +z.
            ground->transform()->setPosition({0, -0.5f, 100});
            ground->AddComponent<BoxCollider>(Vector3(40, 1, 300));
            GameObject* stickObj = ui::CreateUIObject("Joystick", flow.gamePlayPanel->transform());
            auto* stick = stickObj->AddComponent<FloatingJoystick>();
            stick->setDeadZone(0.0f);
            flow.menu->setFloatingJoystick(stick);
            PlayerCharacterController* pc = game::CharacterFactory::BuildPlayer(nullptr, settings);
            game::CharacterFactory::BuildCameraRig(nullptr, settings, pc->transform());
        });
    }
    void TearDown() override {
        CharacterWorldTest::TearDown();
        PhysicsWorld::Reset();
        PlayerCharacterController::ResetSingletonForTests();
    }
};

TEST_F(StartupToWalkTest, HoldingTheStickForTwoSecondsWalksMoveSpeedTimesStepTimesTime) {
    SceneManager::LoadScene(0);
    Frames(90);  // 1.5 s
    ASSERT_EQ(SceneManager::GetSceneAt(0)->buildIndex(), 1);
    ASSERT_EQ(game::GameManager::instance()->gameState(), game::GameState::Started);
    auto* stick = SceneManager::FindObjectOfType<FloatingJoystick>();
    ASSERT_NE(stick, nullptr);

    const float z0 = game::PlayerWorldPosition()->z;
    stick->SetSimulatedDirection({0, 1});
    Frames(120);  // 2 s
    stick->ClearSimulated();
    // The release takes effect in a stepped frame; the dump is read after it, when `moving` must
    // already be false.
    Frames(1);
    nlohmann::json dump;
    game::DumpCharacters(dump);
    EXPECT_EQ(dump["player"]["moving"], false);
    const float walked = dump["player"]["z"].get<float>() - z0;
    const float moveSpeed = game::ContentReader("settings").Float("player.moveSpeed", 0);
    // The speed is moveSpeed * 0.02 units per second. With a moveSpeed of 300 that is 6 per
    // second, so 12 units in 2 s. The tolerance is 0.02 s of walking plus 0.001, here 0.121, which
    // covers one 1/60 s frame more or less.
    EXPECT_NEAR(walked, moveSpeed * 0.02f * 2.0f, moveSpeed * 0.02f * 0.02f + 1e-3f);
    Frames(30);
    game::DumpCharacters(dump);
    // Half a second later the player must not have slid on.
    EXPECT_NEAR(dump["player"]["z"].get<float>() - z0, walked, 1e-4f) << "stopped in the frame of the release";
}

}  // namespace
