// Starts the whole game headless for a benchmark — the services a run needs, the start-up scene
// loading the game scene — with its data in `dataDir`. The caller steps frames from there.
#pragma once
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/Scenes.h"

namespace bench {

inline void StartHeadlessGame(const std::string& dataDir) {
    using namespace engine;
    Debug::SetMinimumLevel(LogLevel::Error);
    Application::SetHeadless(true);
    Application::SetPersistentDataPath(dataDir);
    Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
    RenderSystem::Init(true);
    Input::Install();
    ui::EventSystem::Install();
    ui::Canvas::InstallOverlay();
    AudioDevice::Init(true);
    game::Scenes::RegisterAll();
    SceneManager::LoadScene(game::Scenes::kStartup);
}

}  // namespace bench
