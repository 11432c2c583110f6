// Effect pool costs with the game's looks (content/effects.json): one RequestEffect on a warm pool,
// and whole frames with about fifty effects playing (hits, coin bursts, breaks, damage and money
// texts). Each reports the heap allocations made per request or frame in steady state (budget: 0).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/time/FrameLoop.h"
#include "game/characters/CameraController.h"
#include "game/effects/EffectsFactory.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/TextWritingEffect.h"
#include "game/progress/DataManager.h"
#include "game/progress/MoneyManager.h"
#include "game/progress/UpgradesManager.h"

using namespace engine;
using game::EffectType;

namespace {
constexpr float kDt = 1.0f / 60;

struct Request {
    EffectType type;
    const char* text;
    float value;
};
// Requested in turn on three frames of every four: the effects the game plays on hits, drops,
// breaks and pickups (about fifty are playing at any time).
constexpr Request kMix[] = {
    {EffectType::Hit, "", -1.0f},
    {EffectType::CoinsEarnedText, "+12", -1.0f},
    {EffectType::HitCoin, "", -1.0f},
    {EffectType::CollectableDestroyed, "", -1.0f},
    {EffectType::DamageText, "7", -1.0f},
};
constexpr int kMixSize = static_cast<int>(sizeof(kMix) / sizeof(kMix[0]));

void ResetAll() {
    FrameLoop::ResetWorld();
    Graphics::ClearQueue();
    game::EffectsManager::ResetSingletonForTests();
    game::TextWritingEffect::ResetSingletonForTests();
    game::MoneyManager::ResetSingletonForTests();
    game::CameraController::ResetSingletonForTests();
    game::DataManager::ResetSingletonForTests();
    game::UpgradesManager::ResetSingletonForTests();
}

game::EffectsManager* BuildScene() {
    ResetAll();
    static const std::string dataDir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "shardpaws-bench-effects-XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        return std::string(made ? made : "/tmp");
    }();
    Application::SetPersistentDataPath(dataDir);
    Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
    GameObject* anchor = GameObject::Create("CoinAnchor");
    anchor->transform()->setPosition({0, 8, 4});
    GameObject::Create("Money")->AddComponent<game::MoneyManager>()->setCoinCollectTarget(anchor->transform());
    GameObject* rig = GameObject::Create("Rig");
    rig->AddComponent<game::CameraController>();
    GameObject::Create("Camera", rig->transform());
    return game::BuildEffects(nullptr);
}

// The i-th request of the mix.
void RequestAt(game::EffectsManager* fx, long long i) {
    const Request& r = kMix[i % kMixSize];
    const float x = static_cast<float>(i % 7) - 3.0f;
    fx->RequestEffect(r.type, {x, 1.0f, static_cast<float>(i % 5)}, Vector3::zero(), nullptr, r.text, r.value);
}

int LiveEffects(game::EffectsManager* fx) {
    int n = 0;
    for (int32_t t = 0; t < game::kEffectTypeCount; ++t) n += fx->activeCount(static_cast<EffectType>(t));
    return n;
}

// The frame's request, if it has one: three frames of every four, or every frame.
void RequestForFrame(game::EffectsManager* fx, long long frame, bool everyFrame) {
    if (everyFrame) RequestAt(fx, frame);
    else if (frame % 4 != 3) RequestAt(fx, frame - frame / 4);
}

// Plays the mix until the pools have grown to what it needs.
long long WarmUp(game::EffectsManager* fx, bool everyFrame) {
    long long frame = 0;
    for (; frame < 600; ++frame) {
        Graphics::ClearQueue();
        RequestForFrame(fx, frame, everyFrame);
        FrameLoop::Step(kDt);
    }
    return frame;
}
}  // namespace

// A single request on a warm pool, one a frame (the frames between requests are not timed).
void BM_RequestEffect(benchmark::State& state) {
    game::EffectsManager* fx = BuildScene();
    long long i = WarmUp(fx, true), requests = 0, allocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        RequestForFrame(fx, i++, true);
        const auto end = std::chrono::steady_clock::now();
        allocations += bench::Allocations() - before;
        ++requests;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        Graphics::ClearQueue();
        FrameLoop::Step(kDt);
    }
    state.counters["live_effects"] = LiveEffects(fx);
    state.counters["allocs_per_request"] = static_cast<double>(allocations) / static_cast<double>(requests);
    ResetAll();
}
BENCHMARK(BM_RequestEffect)->UseManualTime()->Unit(benchmark::kNanosecond);

// Whole frames (a request on three of every four) with about fifty effects playing at once.
void BM_EffectsFrame_50Live(benchmark::State& state) {
    game::EffectsManager* fx = BuildScene();
    long long i = WarmUp(fx, false), frames = 0, allocations = 0, live = 0;
    for (auto _ : state) {
        Graphics::ClearQueue();
        const long long before = bench::Allocations();
        RequestForFrame(fx, i++, false);
        FrameLoop::Step(kDt);
        allocations += bench::Allocations() - before;
        ++frames;
        if (frames % 64 == 0) {
            state.PauseTiming();
            live = LiveEffects(fx);
            state.ResumeTiming();
        }
    }
    int pooled = 0;
    for (int32_t t = 0; t < game::kEffectTypeCount; ++t)
        if (const auto* p = fx->pool(static_cast<EffectType>(t))) pooled += static_cast<int>(p->size());
    state.counters["live_effects"] = static_cast<double>(live ? live : LiveEffects(fx));
    state.counters["pooled_copies"] = pooled;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    ResetAll();
}
BENCHMARK(BM_EffectsFrame_50Live)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
