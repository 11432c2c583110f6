// Shared set-up for the character and session tests: a clean world (from the core test base), clean
// registrations of the character managers, local services reset, the screen back to 1080x1920.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Application.h"
#include "engine/platform/SocialService.h"
#include "game/characters/CameraController.h"
#include "game/session/SessionManager.h"
#include "tests/game/core/CoreTestSupport.h"

namespace game::testing {

class CharacterWorldTest : public WorldTest {
protected:
    std::string dataDir;

    // Each test gets its own data folder, so files such as the analytics events start empty.
    void SetUp() override {
        WorldTest::SetUp();
        ResetCharacterState();
        char tmpl[] = "/tmp/shardpaws-chars-XXXXXX";
        const char* made = mkdtemp(tmpl);
        dataDir = made ? made : TestDataDir();
        engine::Application::SetPersistentDataPath(dataDir);
    }
    void TearDown() override {
        WorldTest::TearDown();
        ResetCharacterState();
        engine::Application::SetPersistentDataPath(TestDataDir());
        if (dataDir != TestDataDir()) std::filesystem::remove_all(dataDir);
    }
    static void ResetCharacterState() {
        CameraController::ResetSingletonForTests();
        SessionManager::ResetSingletonForTests();
        engine::AnalyticsService::Reset();
        engine::SocialService::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::Application::Reset();
    }

    // A MenuManager with its game-play panel and a GameManager, as the scene builder makes them.
    // The game is Started after the first frame.
    struct Flow {
        MenuManager* menu = nullptr;
        GameManager* game = nullptr;
        engine::GameObject* gamePlayPanel = nullptr;
    };
    static Flow BuildFlow() {
        Flow f;
        engine::GameObject* menuObj = engine::GameObject::Create("Menu");
        menuObj->SetActive(false);
        f.menu = menuObj->AddComponent<MenuManager>();
        f.gamePlayPanel = engine::GameObject::Create("GamePlayPanel", menuObj->transform());
        f.menu->setGamePlayPanel(f.gamePlayPanel);
        engine::GameObject* gameObj = engine::GameObject::Create("Game");
        gameObj->SetActive(false);
        f.game = gameObj->AddComponent<GameManager>();
        menuObj->SetActive(true);
        gameObj->SetActive(true);
        return f;
    }
};

}  // namespace game::testing
