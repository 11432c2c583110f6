// The real game scene, headless: frame cost and heap allocations per steady-state frame, standing and
// walking (the game's frame loop must not allocate once warm).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneManager.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/Scenes.h"
#include "game/ui/MenuManager.h"

using namespace engine;

namespace {
void StartGame() {
    Debug::SetMinimumLevel(LogLevel::Error);
    std::string dir = (std::filesystem::temp_directory_path() / "shardpaws-bench-game").string();
    std::filesystem::remove_all(dir);
    Application::SetHeadless(true);
    Application::SetPersistentDataPath(dir);
    Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
    RenderSystem::Init(true);
    Input::Install();
    ui::EventSystem::Install();
    ui::Canvas::InstallOverlay();
    AudioDevice::Init(true);
    game::Scenes::RegisterAll();
    SceneManager::LoadScene(game::Scenes::kStartup);
    for (int i = 0; i < 180; ++i) FrameLoop::Step(1.0f / 60.0f);  // into the game scene and settled
}

void Run(benchmark::State& state, bool walking) {
    StartGame();
    FloatingJoystick* stick = game::MenuManager::instance()->floatingJoystick();
    if (walking && stick) stick->SetSimulatedDirection({0.4f, 1.0f});
    for (int i = 0; i < 120; ++i) FrameLoop::Step(1.0f / 60.0f);  // warm
    long before = bench::Allocations();
    for (auto _ : state) FrameLoop::Step(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    if (stick) stick->ClearSimulated();
    FrameLoop::ResetWorld();
    RenderSystem::Shutdown();
}

void BM_GameFrameStanding(benchmark::State& state) { Run(state, false); }
void BM_GameFrameWalking(benchmark::State& state) { Run(state, true); }
}  // namespace

BENCHMARK(BM_GameFrameStanding)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_GameFrameWalking)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_MAIN();
