// Object pool and big routine frames once warm: a pool hand-out and return, and the start-to-finish of
// a routine whose frame is larger than the frame pool's largest class. Both report heap allocations
// per iteration (budget: 0), counted with a global operator new.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/log/Debug.h"
#include "engine/routines/Routine.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {

class Spark : public Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
    static Routine Big(int* counter) {
        volatile char scratch[8192];
        scratch[0] = static_cast<char>(*counter);
        ++*counter;
        co_await NextFrame();
        benchmark::DoNotOptimize(scratch[0]);
    }
};

void Report(benchmark::State& state, long allocations, long iterations) {
    state.counters["allocs_per_iteration"] =
        iterations ? static_cast<double>(allocations) / static_cast<double>(iterations) : 0.0;
    if (allocations != 0) state.SkipWithError("warm pool allocated on the heap");
}

// Get and Release of one copy (a root and a child, each with a component) from a warm pool.
void BM_PoolGetRelease(benchmark::State& state) {
    Debug::SetMinimumLevel(LogLevel::Error);
    FrameLoop::ResetWorld();
    Prefab spark;
    spark.name = "spark";
    spark.build = [](GameObject& root) {
        root.AddComponent<Spark>();
        GameObject::Create("trail", root.transform())->AddComponent<Spark>();
    };
    ObjectPool pool;
    pool.Warm(spark, 16, GameObject::Create("sparks")->transform());
    for (int i = 0; i < 4; ++i) {  // every copy woken and started once
        std::vector<GameObject*> out;
        for (int k = 0; k < 16; ++k) out.push_back(pool.Get());
        FrameLoop::Step(1.0f / 60);
        for (GameObject* g : out) pool.Release(g);
    }
    long n = 0;
    const long before = bench::Allocations();
    for (auto _ : state) {
        pool.Release(pool.Get());
        ++n;
    }
    Report(state, bench::Allocations() - before, n);
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_PoolGetRelease);

// A routine with an 8 KiB frame, started and run to its end (one frame) from a warm pool.
void BM_BigRoutineFrame(benchmark::State& state) {
    Debug::SetMinimumLevel(LogLevel::Error);
    FrameLoop::ResetWorld();
    Spark* owner = GameObject::Create("owner")->AddComponent<Spark>();
    int counter = 0;
    for (int i = 0; i < 4; ++i) {
        owner->StartCoroutine(Spark::Big(&counter));
        FrameLoop::Step(1.0f / 60);
    }
    long n = 0;
    const long before = bench::Allocations();
    for (auto _ : state) {
        owner->StartCoroutine(Spark::Big(&counter));
        FrameLoop::Step(1.0f / 60);
        ++n;
    }
    Report(state, bench::Allocations() - before, n);
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_BigRoutineFrame);

}  // namespace

BENCHMARK_MAIN();
