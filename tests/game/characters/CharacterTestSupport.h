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
};

}  // namespace game::testing
