// Physics costs in a world shaped like the game's: six sections of ground with walls, crystals
// (solid, on the crystal layer), fifty gold pickups (triggers) and the player's capsule body with its
// magnet sphere. Measures the pets' crystal query (and that it allocates nothing) and one physics step.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/FrameLoop.h"


using namespace engine;

namespace {

constexpr int kPlayer = 6, kCrystal = 8, kGround = 9, kGold = 11, kMagnet = 16;

// Pointers into the scene that Build made, valid until the next reset. goldBodies stays empty when
// the pickups are plain triggers, and the step loop then moves nothing but the player.
struct World {
    Rigidbody* player = nullptr;
    std::vector<Rigidbody*> goldBodies;
};

// `goldBodies`: the pickups carry kinematic bodies moved every step (the dearer case) instead of
// being static triggers moved by code.
World Build(bool goldBodies) {
    // The benchmarks leave their world standing when they end, so each Build must first clear the
    // objects and the physics state of the one before.
    FrameLoop::ResetWorld();
    PhysicsWorld::Reset();
    // With these pairs off, gold still meets the player and its magnet, which are the trigger
    // pairs of interest.
    Physics::IgnoreLayerCollision(kGold, kGold);
    Physics::IgnoreLayerCollision(kGold, kCrystal);
    Physics::IgnoreLayerCollision(kMagnet, kGround);
    Physics::IgnoreLayerCollision(kMagnet, kCrystal);
    Random::InitState(7);
    World w;
    for (int s = 0; s < 6; ++s) {
        float z0 = s * 40.0f;
        GameObject* g = GameObject::Create("Ground");
        g->setLayer(kGround);
        // The box is 1 thick and centred at -0.5, which puts its top face at y = 0. The walls are
        // centred at 20.5 to bring their inner faces to the floor's edge at 20.
        g->transform()->setPosition({0, -0.5f, z0 + 20});
        g->AddComponent<BoxCollider>(Vector3{40, 1, 40});
        for (int side = -1; side <= 1; side += 2) {
            GameObject* wall = GameObject::Create("Wall");
            wall->transform()->setPosition({side * 20.5f, 0.6f, z0 + 20});
            wall->AddComponent<BoxCollider>(Vector3{1, 1.2f, 40});
        }
        for (int c = 0; c < 12; ++c) {
            GameObject* crystal = GameObject::Create("Crystal");
            crystal->setLayer(kCrystal);
            crystal->transform()->setPosition({Random::Range(-15.0f, 15.0f), 0.5f, z0 + Random::Range(3.0f, 37.0f)});
            crystal->AddComponent<BoxCollider>(Vector3{1, 1, 1});
        }
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* coin = GameObject::Create("Gold");
        coin->setLayer(kGold);
        // All the gold lies in the first section, scattered around the line x = 0 that the player
        // walks.
        coin->transform()->setPosition({Random::Range(-8.0f, 8.0f), 0.3f, Random::Range(2.0f, 30.0f)});
        coin->AddComponent<SphereCollider>(0.3f)->setIsTrigger(true);
        if (goldBodies) {
            auto* rb = coin->AddComponent<Rigidbody>();
            rb->setIsKinematic(true);
            w.goldBodies.push_back(rb);
        }
    }
    GameObject* p = GameObject::Create("Player");
    p->setLayer(kPlayer);
    p->transform()->setPosition({0, 0, 10});
    w.player = p->AddComponent<Rigidbody>();
    w.player->setConstraints(RigidbodyConstraints::FreezeRotation);
    p->AddComponent<CapsuleCollider>(0.5f, 2.0f)->setCenter({0, 1, 0});
    GameObject* m = GameObject::Create("Magnet", p->transform());
    m->setLayer(kMagnet);
    m->transform()->setLocalPosition({0, 1, 0});
    m->AddComponent<SphereCollider>(3.0f)->setIsTrigger(true);
    for (int i = 0; i < 20; ++i) FrameLoop::Step(0.02f);
    return w;
}

void BM_OverlapSphereCrystals(benchmark::State& state) {
    LogCapture quiet;
    Build(false);
    // Room for five, the same number passed as the limit below, so hits_per_query can't exceed 5
    // however many crystals are near.
    Collider* hits[5];
    const Vector3 centers[4] = {{0, 0.5f, 10}, {5, 0.5f, 60}, {-9, 0.5f, 130}, {3, 0.5f, 200}};
    int i = 0;
    long hitsTotal = 0;
    const long before = bench::Allocations();
    for (auto _ : state) {
        int n = Physics::OverlapSphereNonAlloc(centers[i++ & 3], 5.0f, hits, 5, 1 << kCrystal);
        hitsTotal += n;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["allocs_per_query"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    state.counters["hits_per_query"] = static_cast<double>(hitsTotal) / static_cast<double>(state.iterations());
    // Build makes 142: 6 grounds, 12 walls, 72 crystals, 50 pickups, the capsule and the magnet.
    state.counters["colliders"] = PhysicsWorld::Instance().colliderCount();
}
BENCHMARK(BM_OverlapSphereCrystals);

// One physics step while the player walks back and forth through the gold with its magnet.
void BM_PhysicsStep50Triggers(benchmark::State& state) {
    LogCapture quiet;
    World w = Build(state.range(0) != 0);
    PhysicsWorld& world = PhysicsWorld::Instance();
    long step = 0;
    long pairs = 0;
    auto stepOnce = [&] {
        // Steps 0 to 149 go forward and 150 to 299 back, so a round takes 300 steps and the 600 of
        // the warm-up are two whole rounds; the timed steps begin with a new walk out.
        float dir = (step / 150) % 2 == 0 ? 1.0f : -1.0f;
        Vector3 v = w.player->velocity();
        // Only the horizontal speed is set; the vertical one is kept so that gravity and the
        // ground's push still act.
        w.player->setVelocity({0, v.y, 6.0f * dir});
        for (size_t i = 0; i < w.goldBodies.size(); ++i) {
            Transform* t = w.goldBodies[i]->transform();
            // Up on even steps and down on odd ones, so every body moves each step yet doesn't
            // drift from its place.
            w.goldBodies[i]->MovePosition(t->position() + Vector3{0.0f, (step % 2 == 0) ? 0.01f : -0.01f, 0.0f});
        }
        world.Simulate();
        pairs += world.triggerPairCount();
        ++step;
    };
    for (int i = 0; i < 600; ++i) stepOnce();  // warm up: every pair the walk makes has been made once
    const long before = bench::Allocations();
    for (auto _ : state) stepOnce();
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    // Both pairs and step include the warm-up, so this is the average over all steps, not only the
    // timed ones.
    state.counters["trigger_pairs"] = static_cast<double>(pairs) / static_cast<double>(step);
    state.counters["bodies"] = world.bodyCount();
}
BENCHMARK(BM_PhysicsStep50Triggers)->Arg(0)->Arg(1)->ArgName("gold_bodies");

// Pickups switched off and on again (the pools), one a step.
void BM_PhysicsStepWithPoolToggles(benchmark::State& state) {
    LogCapture quiet;
    Build(false);
    std::vector<GameObject*> gold;
    SceneManager::ForEachScene([&](Scene& s) {
        for (auto& o : s.objects())
            if (o && o->name() == "Gold") gold.push_back(o.get());
    });
    PhysicsWorld& world = PhysicsWorld::Instance();
    size_t k = 0;
    for (int i = 0; i < 400; ++i) {
        // Fifty pickups is an even number, so a pickup gets the same value on each pass: even
        // indexes end up on, odd ones off. The timed loop therefore starts with 25 active, and its
        // index is back at pickup 0 after 400 steps.
        gold[k++ % gold.size()]->SetActive(i % 2 == 0);
        world.Simulate();
    }
    const long before = bench::Allocations();
    for (auto _ : state) {
        GameObject* g = gold[k++ % gold.size()];
        // Flipping the current state makes every step a real change: the first pass turns even
        // indexes off and odd ones on, the next does the reverse, and the active count stays
        // between 24 and 26.
        g->SetActive(!g->activeSelf());
        world.Simulate();
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStepWithPoolToggles);

}  // namespace

BENCHMARK_MAIN();
