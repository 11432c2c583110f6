// Navigation costs in a world shaped like the game's: six sections of 40 x 40 m along z, side walls,
// nine props per section and a locked barrier between each pair of sections, all carved out of the
// floor. Measures the bake (re-baking as a section opens), path queries and walking agents.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/FrameLoop.h"


using namespace engine;

namespace {

constexpr int kSections = 6;
constexpr float kLength = 40.0f, kHalfWidth = 20.0f;

// `openSections`: barriers before these sections are gone (the first is always open).
NavMeshBuildInput GameWorld(int openSections) {
    NavMeshBuildInput in;
    in.collectSceneSources = false;
    Random::InitState(11);
    for (int s = 0; s < kSections; ++s) {
        float z0 = s * kLength, mid = z0 + kLength * 0.5f;
        in.AddWalkable({0, -0.5f, mid}, {kHalfWidth * 2, 1, kLength});
        for (int side = -1; side <= 1; side += 2) in.AddObstacle({side * (kHalfWidth + 0.5f), 0.6f, mid}, {1, 1.2f, kLength});
        for (int p = 0; p < 9; ++p) {
            float side = p % 2 == 0 ? -1.0f : 1.0f;
            float x = side * (kHalfWidth - Random::Range(1.0f, 2.6f));
            float z = z0 + 2.0f + (kLength - 4.0f) * (static_cast<float>(p) + Random::Range(0.1f, 0.9f)) / 9.0f;
            in.AddObstacle({x, 0.75f, z}, {1.2f, 1.5f, 1.2f}, Quaternion::Euler(0, Random::Range(0.0f, 90.0f), 0));
        }
        if (s > 0 && s >= openSections) in.AddObstacle({0, 1, z0}, {kHalfWidth * 2, 2, 0.6f});
    }
    return in;
}

void BM_BakeSixSections(benchmark::State& state) {
    LogCapture quiet;
    NavMeshBuildInput in = GameWorld(static_cast<int>(state.range(0)));
    NavMeshBuildResult r;
    for (auto _ : state) {
        r = NavMesh::Bake(in);
        if (!r.success) state.SkipWithError(r.error.c_str());
    }
    state.counters["polygons"] = r.polygonCount;
    state.counters["bake_ms"] = r.milliseconds;
}
BENCHMARK(BM_BakeSixSections)->Arg(1)->Arg(6)->ArgName("open")->Unit(benchmark::kMillisecond);

// A guide line's query: from somewhere in one section to somewhere in another (or the same).
void BM_CalculatePath(benchmark::State& state) {
    LogCapture quiet;
    NavMesh::Bake(GameWorld(kSections));
    const int span = static_cast<int>(state.range(0));
    Random::InitState(3);
    std::vector<std::pair<Vector3, Vector3>> trips;
    for (int i = 0; i < 64; ++i) {
        int from = Random::Range(0, kSections - span);
        Vector3 a{Random::Range(-15.0f, 15.0f), 0, from * kLength + Random::Range(3.0f, 37.0f)};
        Vector3 b{Random::Range(-15.0f, 15.0f), 0, (from + span) * kLength + Random::Range(3.0f, 37.0f)};
        trips.push_back({a, b});
    }
    NavMeshPath path;
    path.corners.reserve(256);
    size_t i = 0;
    long corners = 0;
    const long before = bench::Allocations();
    for (auto _ : state) {
        const auto& t = trips[i++ % trips.size()];
        bool ok = NavMesh::CalculatePath(t.first, t.second, path);
        benchmark::DoNotOptimize(ok);
        corners += static_cast<long>(path.corners.size());
    }
    state.counters["allocs_per_query"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CalculatePath)->Arg(0)->Arg(1)->Arg(5)->ArgName("sections_apart")->Unit(benchmark::kMicrosecond);

// Six pets walking to crystals, new targets as they arrive: the agents' share of a 60 fps frame.
void BM_SixAgentsFrame(benchmark::State& state) {
    LogCapture quiet;
    FrameLoop::ResetWorld();
    NavMesh::Bake(GameWorld(kSections));
    Random::InitState(5);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i) {
        GameObject* go = GameObject::Create("Pet");
        go->transform()->setPosition({Random::Range(-10.0f, 10.0f), 0, Random::Range(5.0f, 35.0f)});
        auto* a = go->AddComponent<NavMeshAgent>();
        a->setStoppingDistance(0.5f);
        agents.push_back(a);
    }
    auto retarget = [&] {
        for (NavMeshAgent* a : agents)
            if (!a->hasPath() || a->remainingDistance() <= a->stoppingDistance() + 0.01f)
                a->SetDestination({Random::Range(-15.0f, 15.0f), 0, Random::Range(3.0f, 37.0f)});
    };
    for (int i = 0; i < 300; ++i) {
        retarget();
        FrameLoop::Step(1.0f / 60.0f);
    }
    const long before = bench::Allocations();
    for (auto _ : state) {
        retarget();
        FrameLoop::Step(1.0f / 60.0f);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_SixAgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
