// Particle and animator frame costs: 20 effect systems of 200 live particles each (gravity, ground
// collisions, lifetime curves, instanced submission), and a crowd of animated characters. Each
// benchmark also reports the heap allocations made per frame in steady state (budget: 0).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "engine/time/FrameLoop.h"
#include "game/art/GameAnimators.h"


using namespace engine;

namespace {
constexpr float kDt = 1.0f / 60;
constexpr int kSystems = 20;
constexpr int kParticles = 200;

// A coin-burst-like effect kept at its cap: fast emission, gravity, bounces on the ground.
void BuildSystems(std::vector<ParticleSystem*>& out) {
    // Start from an empty world: a frame step, SubmitAll and the counters take in whatever is
    // alive, so objects left by an earlier run would add to the cost.
    FrameLoop::ResetWorld();
    GameObject* ground = GameObject::Create("ground");
    for (int i = 0; i < kSystems; ++i) {
        GameObject* go = GameObject::Create("fx");
        // Five columns, three units apart: system 7 stands in column 2, row 1, at x 6 and z 3.
        go->transform()->setPosition({static_cast<float>(i % 5) * 3.0f, 1.0f, static_cast<float>(i / 5) * 3.0f});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.maxParticles = kParticles;
        ps->main.startLifetime = MinMaxCurve(1.5f, 2.5f);
        ps->main.startSpeed = MinMaxCurve(2.0f, 4.0f);
        ps->main.startSize = MinMaxCurve(0.1f, 0.3f);
        ps->main.startColor = MinMaxGradient(Color::Hex(0xFFD54A), Color::Hex(0xFFF3B0));
        ps->main.gravityModifier = 1.0f;
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        // Emission outruns death so that the cap decides the count: 400 a second with lifetimes of
        // at least 1.5 s could sustain 600 particles, three times the 200 allowed. A system fills
        // in about half a second, 30 of the 120 warm-up frames. A much lower rate or shorter
        // lifetimes would leave it below the cap.
        ps->emission.rateOverTime = 400.0f;
        ps->shape.shapeType = ParticleSystemShapeType::Hemisphere;
        ps->shape.radius = 0.3f;
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.size = ParticleCurve::Linear(1.0f, 0.2f);
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.color = ParticleGradient::Linear(Color::white(), Color(1, 1, 1, 0));
        ps->rotationOverLifetime.enabled = true;
        ps->rotationOverLifetime.angularVelocity = MinMaxCurve(-180.0f, 180.0f);
        ps->collision.enabled = true;
        ps->collision.planeObject = ground;
        ps->collision.bounce = 0.4f;
        // The caller gets plain pointers to components that belong to the world, so it must be
        // done with them before the next FrameLoop::ResetWorld.
        out.push_back(ps);
    }
    // Warm up: fill every system to its cap and let the draw queue reach its size.
    for (int f = 0; f < 120; ++f) {
        // A step queues the frame's instances; without the clear they would pile up from frame to
        // frame and the queue would never settle at a steady size.
        Graphics::ClearQueue();
        FrameLoop::Step(kDt);
    }
}

// Whole frames: simulation (Animation phase) plus instanced submission (Render phase).
void BM_ParticleFrame_20x200(benchmark::State& state) {
    std::vector<ParticleSystem*> systems;
    BuildSystems(systems);
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        Graphics::ClearQueue();
        const long long before = bench::Allocations();
        FrameLoop::Step(kDt);
        allocations += bench::Allocations() - before;
        ++frames;
    }
    int alive = 0;
    for (ParticleSystem* ps : systems) alive += ps->particleCount();
    state.counters["particles"] = alive;
    // The queue still holds the last frame here, since each frame clears it before stepping, not
    // after. At the cap both this and the particle count come to 4000.
    state.counters["instances"] = Graphics::queuedInstanceCount();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    FrameLoop::ResetWorld();
    Graphics::ClearQueue();
}
BENCHMARK(BM_ParticleFrame_20x200)->Unit(benchmark::kMicrosecond);

// Simulation only: the 20 systems stepped directly.
void BM_ParticleSimulate_20x200(benchmark::State& state) {
    std::vector<ParticleSystem*> systems;
    BuildSystems(systems);
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        for (ParticleSystem* ps : systems) ps->Simulate(kDt);
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // kIsRate divides the count by the elapsed time and kInvert turns that over, giving seconds
    // per particle step: 1000 frames are 4,000,000 particle steps, and if they took 0.02 s the
    // result is 5e-9, or 5 ns. The count assumes full systems, which is what the warm-up is for.
    state.counters["ns_per_particle"] = benchmark::Counter(static_cast<double>(frames) * kSystems * kParticles,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    FrameLoop::ResetWorld();
    Graphics::ClearQueue();
}
BENCHMARK(BM_ParticleSimulate_20x200)->Unit(benchmark::kMicrosecond);

// Submission only: matrices and colours of the 4000 particles handed to the instanced draw queue.
void BM_ParticleSubmit_20x200(benchmark::State& state) {
    std::vector<ParticleSystem*> systems;
    BuildSystems(systems);
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        Graphics::ClearQueue();
        const long long before = bench::Allocations();
        // No simulation runs between iterations, so each one submits the same particles, as the
        // last warm-up frame left them.
        ParticleSystem::SubmitAll();
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    FrameLoop::ResetWorld();
    Graphics::ClearQueue();
}
BENCHMARK(BM_ParticleSubmit_20x200)->Unit(benchmark::kMicrosecond);

// Animators: a crowd of walking characters (body kit children) and a few interface animators.
void BM_AnimatorFrame(benchmark::State& state) {
    FrameLoop::ResetWorld();
    const int characters = static_cast<int>(state.range(0));
    const AnimatorControllerPtr character = game::GameAnimators::Character();
    const AnimatorControllerPtr crystal = game::GameAnimators::Crystal();
    std::vector<Animator*> walkers;
    const char* parts[] = {"Body", "Head", "EarL", "EarR", "LegFL", "LegFR", "LegBL", "LegBR", "Tail"};
    for (int i = 0; i < characters; ++i) {
        GameObject* go = GameObject::Create("pet");
        // The parts are created before the animator is added, so they are already there when it
        // starts.
        for (const char* p : parts) GameObject::Create(p, go->transform());
        auto* an = go->AddComponent<Animator>(character);
        // Speeds cycle through 0, 0.5 and 1: of seven characters three get 0, two get 0.5 and two
        // get 1.
        an->SetFloat("Speed", (i % 3) * 0.5f);
        walkers.push_back(an);
    }
    for (int i = 0; i < 30; ++i) GameObject::Create("crystal")->AddComponent<Animator>(crystal);
    for (int f = 0; f < 30; ++f) FrameLoop::Step(kDt);
    // Hashed once up front, so that the loop triggers by number and does no string work.
    const int32_t attack = Animator::StringToHash("Attack");
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        // One walker attacks every 30 frames, each in its turn: with seven walkers frame 0 picks
        // the first, frame 30 the second and frame 210 the first again. The trigger is set before
        // the counter is read, so the allocation figure covers the step alone.
        if (frames % 30 == 0) walkers[static_cast<size_t>(frames / 30) % walkers.size()]->SetTrigger(attack);
        const long long before = bench::Allocations();
        FrameLoop::Step(kDt);
        allocations += bench::Allocations() - before;
        ++frames;
    }
    // Read before the reset, while the animators still exist: 7 characters and 30 crystals make
    // 37.
    state.counters["animators"] = Animator::activeCount();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_AnimatorFrame)->Arg(7)->Arg(50)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
