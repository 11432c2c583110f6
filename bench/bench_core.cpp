// Engine core and game-core costs: a routine from start to finish, one routine resume (budget:
// 10 ns), a frame of 1000 idle components, and the heap allocations of routine starts, finishes and
// resumes and of a steady-state frame (budget: 0 each), counted with a global operator new.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Scheduler.h"
#include "engine/time/FrameLoop.h"
#include "game/core/CoroutineUtilities.h"
#include "game/core/GameManager.h"
#include "game/core/MovingObjectController.h"
#include "game/ui/MenuManager.h"


using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Idle : public Component {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

class Owner : public Component {
public:
    static Routine Immediate(int* counter) {
        ++*counter;
        co_return;
    }
    static Routine EveryFrame(int* counter) {
        for (;;) {
            ++*counter;
            co_await NextFrame();
        }
    }
    static Routine Sleeper() {
        for (;;) co_await WaitForSeconds(0.5f);
    }
};

void Quiet() { Debug::SetMinimumLevel(LogLevel::Error); }

// Heap allocations per iteration, counted before the counters are set (setting one allocates).
void ReportAllocations(benchmark::State& state, long allocations, const char* error) {
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["allocs_per_iteration"] = static_cast<double>(allocations) / iterations;
    if (allocations != 0) state.SkipWithError(error);
}

// Start a routine that ends at once: frame from the pool, scheduler slot, one resume, release.
void BM_RoutineStartToFinish(benchmark::State& state) {
    Quiet();
    FrameLoop::ResetWorld();
    Owner* owner = GameObject::Create("owner")->AddComponent<Owner>();
    int counter = 0;
    for (int i = 0; i < 16; ++i) owner->StartCoroutine(Owner::Immediate(&counter));  // pool warm
    const long before = bench::Allocations();
    for (auto _ : state) owner->StartCoroutine(Owner::Immediate(&counter));
    const long allocations = bench::Allocations() - before;
    ReportAllocations(state, allocations, "a routine's start or finish allocated on the heap");
    benchmark::DoNotOptimize(counter);
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_RoutineStartToFinish);

// One frame resuming N routines that each wait one frame; the time per resume is reported as
// items/s. The empty-frame cost is measured by BM_FrameEmpty for comparison.
void BM_RoutineResume(benchmark::State& state) {
    Quiet();
    FrameLoop::ResetWorld();
    Owner* owner = GameObject::Create("owner")->AddComponent<Owner>();
    int counter = 0;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) owner->StartCoroutine(Owner::EveryFrame(&counter));
    FrameLoop::Step(kFrame);
    const long before = bench::Allocations();
    for (auto _ : state) FrameLoop::Step(kFrame);
    const long allocations = bench::Allocations() - before;
    state.SetItemsProcessed(state.iterations() * n);
    ReportAllocations(state, allocations, "a routine resume allocated on the heap");
    benchmark::DoNotOptimize(counter);
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

void BM_FrameEmpty(benchmark::State& state) {
    Quiet();
    FrameLoop::ResetWorld();
    FrameLoop::Step(kFrame);
    for (auto _ : state) FrameLoop::Step(kFrame);
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_FrameEmpty);

// A frame with 1000 enabled components whose Update does nothing.
void BM_Frame1000IdleComponents(benchmark::State& state) {
    Quiet();
    FrameLoop::ResetWorld();
    for (int i = 0; i < 1000; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    FrameLoop::Step(kFrame);
    for (auto _ : state) FrameLoop::Step(kFrame);
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_Frame1000IdleComponents);

// The game core in its steady state: managers and panels, 1000 idle components, tweens and a walk in
// progress, sleeping routines and a pending delayed call. Reports heap allocations per frame.
void BM_SteadyStateFrameAllocations(benchmark::State& state) {
    Quiet();
    FrameLoop::ResetWorld();
    game::GameManager::ResetSingletonForTests();
    game::MenuManager::ResetSingletonForTests();
    game::CoroutineUtilities::ResetSingletonForTests();

    GameObject* canvas = GameObject::Create("Canvas");
    auto* menu = canvas->AddComponent<game::MenuManager>();
    menu->setMenuPanel(GameObject::Create("MenuPanel", canvas->transform()));
    menu->setGamePlayPanel(GameObject::Create("GamePlayPanel", canvas->transform()));
    menu->setGameOverPanel(GameObject::Create("GameOverPanel", canvas->transform()));
    menu->setGameFinishedPanel(GameObject::Create("GameFinishedPanel", canvas->transform()));
    GameObject::Create("Game")->AddComponent<game::GameManager>();
    auto* utils = GameObject::Create("CoroutineUtilities")->AddComponent<game::CoroutineUtilities>();
    for (int i = 0; i < 1000; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    Owner* owner = GameObject::Create("owner")->AddComponent<Owner>();
    for (int i = 0; i < 50; ++i) owner->StartCoroutine(Owner::Sleeper());
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    Transform* c = GameObject::Create("c")->transform();
    utils->PingPongTransformScale(a, {1, 1, 1}, {2, 2, 2}, 0.5f);
    utils->MoveTransformToTargetPosition(b, {1e6f, 0, 0}, 1e6f, false);
    utils->MoveTransformAlongPath(c, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1e6f, true, false);
    utils->DelayedAction([] {}, 1e6f);
    auto* mover = GameObject::Create("mover")->AddComponent<game::MovingObjectController>();
    mover->StartMovingObject(GameObject::Create("walker")->transform(), {{0, 0, 0}, {1e6f, 0, 0}}, 1.0f, 0.0f,
                             nullptr, 0.0f, true);
    for (int i = 0; i < 120; ++i) FrameLoop::Step(kFrame);  // warm-up: starts run, pools fill

    long frames = 0;
    const long before = bench::Allocations();
    for (auto _ : state) {
        FrameLoop::Step(kFrame);
        ++frames;
    }
    const long allocations = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    if (allocations != 0) state.SkipWithError("steady-state frame allocated on the heap");

    FrameLoop::ResetWorld();
    game::GameManager::ResetSingletonForTests();
    game::MenuManager::ResetSingletonForTests();
    game::CoroutineUtilities::ResetSingletonForTests();
}
BENCHMARK(BM_SteadyStateFrameAllocations);

}  // namespace

BENCHMARK_MAIN();
