// Shared set-up for game tests: a clean world, clean singleton registrations, and a private data
// folder so that preference writes never reach the real one.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/core/CoroutineUtilities.h"
#include "game/core/GameManager.h"
#include "game/ui/MenuManager.h"

namespace game::testing {

inline void ResetGameSingletons() {
    GameManager::ResetSingletonForTests();
    MenuManager::ResetSingletonForTests();
    CoroutineUtilities::ResetSingletonForTests();
    MenuManager::onFullScreenUIStateChanged.Clear();
    MenuManager::ClearFullScreenUIState();
}

// A folder under the system temp dir, one per test process.
inline const std::string& TestDataDir() {
    static const std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "shardpaws-gamecore-XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FrameLoop::ResetWorld();
        ResetGameSingletons();
        engine::Application::SetPersistentDataPath(TestDataDir());
        engine::PlayerPrefs::DeleteAll();
        engine::Time::setTimeScale(1.0f);
    }
    void TearDown() override {
        engine::FrameLoop::ResetWorld();
        ResetGameSingletons();
        engine::Time::setTimeScale(1.0f);
    }
    // Steady frames of `dt` seconds.
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Step(dt);
    }
};

}  // namespace game::testing
