// The real game scene, headless: frame cost and heap allocations per steady-state frame, standing and
// walking (the game's frame loop must not allocate once warm), standing with money coming in every
// frame (the HUD's counter rolling), and the interface overlay of the game-play view (budget: 10 us
// a frame). The frame cases check that the player stays on the ground; walking also checks that it
// covers ground and never leaves the walkable floor.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/HeadlessGame.h"

#include <algorithm>
#include <vector>
#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Application.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/world/LootableController.h"
#include "game/scenes/Scenes.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MoneyCounterRoll.h"

using namespace engine;

namespace {
void StartGame() {
    std::string dir = (std::filesystem::temp_directory_path() / "shardpaws-bench-game").string();
    std::filesystem::remove_all(dir);
    bench::StartHeadlessGame(dir);
    for (int i = 0; i < 180; ++i) FrameLoop::Step(1.0f / 60.0f);  // into the game scene and settled
}

// Walking goes up and down the middle of the first section (a leg every 2 s), so every timed frame
// moves the player over open ground; the run fails if the player ever leaves the floor.
void Run(benchmark::State& state, bool walking) {
    StartGame();
    FloatingJoystick* stick = game::MenuManager::instance()->floatingJoystick();
    auto* player = SceneManager::FindObjectOfType<game::PlayerCharacterController>();
    if (!player) {
        state.SkipWithError("no player in the game scene");
        FrameLoop::ResetWorld();
        RenderSystem::Shutdown();
        return;
    }
    // The free eggs lying on the walk are taken away: picking one up hatches a pet and opens its
    // reveal, an event with its own cost (and allocations), not a walking frame's.
    std::vector<game::LootableController*> eggs;
    SceneManager::FindObjectsOfType(eggs);
    for (game::LootableController* egg : eggs) egg->gameObject()->SetActive(false);
    const Vector2 legs[2] = {{0.3f, 0.95f}, {-0.3f, -0.95f}};
    constexpr int kLegFrames = 120;
    int frame = 0;
    auto steer = [&] {
        if (walking && stick && frame % kLegFrames == 0) stick->SetSimulatedDirection(legs[(frame / kLegFrames) % 2]);
        ++frame;
    };
    for (int i = 0; i < 120; ++i) {  // warm
        steer();
        FrameLoop::Step(1.0f / 60.0f);
    }
    Vector3 last = player->transform()->position();
    float lowest = last.y, highest = last.y, walked = 0.0f;
    std::vector<Vector3> path;
    path.reserve(static_cast<size_t>(state.max_iterations));
    long before = bench::Allocations();
    for (auto _ : state) {
        steer();
        FrameLoop::Step(1.0f / 60.0f);
        const Vector3 p = player->transform()->position();
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        walked += Vector3::Distance(p, last);
        last = p;
        if (path.size() < path.capacity()) path.push_back(p);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    // Every frame's position over the walkable floor: the navmesh keeps clear of walls by the agent's
    // radius, so a player pressed against one stands a little off it, never more.
    float offFloor = 0.0f;
    const float allowed = NavMesh::settings().agentRadius + 0.25f;
    for (const Vector3& p : path) {
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(p, hit, 4.0f)) {
            offFloor = 1e9f;
            break;
        }
        offFloor = std::max(offFloor, Vector2(hit.position.x - p.x, hit.position.z - p.z).magnitude());
    }
    state.counters["off_floor"] = offFloor;
    state.counters["walked_units"] = walked;
    state.counters["lowest_y"] = lowest;
    if (stick) stick->ClearSimulated();
    if (lowest < -0.05f || highest > 0.05f)
        state.SkipWithError("the player left the ground while walking");
    else if (!NavMesh::isBaked() || offFloor > allowed)
        state.SkipWithError("the player walked off the walkable floor");
    else if (walking && walked < 0.5f * 6.0f * static_cast<float>(state.iterations()) / 60.0f)
        state.SkipWithError("the player did not walk (blocked or not steered)");
    FrameLoop::ResetWorld();
    RenderSystem::Shutdown();
}

void BM_GameFrameStanding(benchmark::State& state) { Run(state, false); }
void BM_GameFrameWalking(benchmark::State& state) { Run(state, true); }

// Standing while money comes in every frame: the HUD's counter rolls up and pops the whole time
// (each gain restarts its roll) and must allocate nothing either.
void BM_GameFrameMoneyRolling(benchmark::State& state) {
    StartGame();
    auto* money = SceneManager::FindObjectOfType<game::MoneyManager>();
    auto* roll = SceneManager::FindObjectOfType<game::MoneyCounterRoll>();
    if (!money || !roll) {
        state.SkipWithError("no money counter in the game scene");
        FrameLoop::ResetWorld();
        RenderSystem::Shutdown();
        return;
    }
    for (int i = 0; i < 120; ++i) {  // warm: the label's text has reached its longest
        money->AddMoney(1234.5f);
        FrameLoop::Step(1.0f / 60.0f);
    }
    int rollingFrames = 0;
    const long before = bench::Allocations();
    for (auto _ : state) {
        money->AddMoney(1234.5f);
        FrameLoop::Step(1.0f / 60.0f);
        rollingFrames += roll->isRolling() ? 1 : 0;
    }
    const long allocations = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (rollingFrames == 0) state.SkipWithError("the counter never rolled");
    else if (allocations != 0) state.SkipWithError("a frame with the counter rolling allocated on the heap");
    FrameLoop::ResetWorld();
    RenderSystem::Shutdown();
}

// The interface of the game-play view as the game builds it (the HUD, its hidden panels, markers,
// the first-run guide's canvas): the canvases' draw into the overlay list, once warm.
void BM_GameHudOverlay(benchmark::State& state) {
    StartGame();
    DrawList2D list;
    for (int i = 0; i < 3; ++i) {
        list.Clear();
        ui::Canvas::DrawOverlay(list);
    }
    const long before = bench::Allocations();
    for (auto _ : state) {
        list.Clear();
        ui::Canvas::DrawOverlay(list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    const long allocations = bench::Allocations() - before;  // before the counters: setting one allocates
    state.counters["vertices"] = static_cast<double>(list.vertices().size());
    state.counters["allocsPerFrame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (allocations != 0) state.SkipWithError("the overlay allocated on the heap in its steady state");
    FrameLoop::ResetWorld();
    RenderSystem::Shutdown();
}
}  // namespace

BENCHMARK(BM_GameFrameStanding)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_GameFrameWalking)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_GameFrameMoneyRolling)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_GameHudOverlay)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
