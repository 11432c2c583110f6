// Render frame cost on the null back-end (culling, batching, counting — everything but the GPU) for
// a section of the reference world: 500 crystals and 100 coins, plus pets with blob shadows and a
// path line. Draw calls must stay bounded by instancing, and a warm frame must not allocate.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/FrameLoop.h"


using namespace engine;

namespace {

struct World {
    std::vector<Matrix4x4> sparks;
    MeshPtr sparkMesh;
    Material spark{Color::white(), Material::Shading::Unlit};
};

// Crystals in a 25 x 20 field (a few kinds), coins scattered among them, six pets.
World Build(int crystals, int coins) {
    FrameLoop::ResetWorld();
    Screen::SetSize(1080, 1920);
    RenderSystem::Init(true);
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->transform()->setPosition({0, 22, -14});
    camGo->transform()->setEulerAngles({55, 0, 0});
    camGo->AddComponent<Camera>()->farClipPlane = 200.0f;

    auto tile = MeshFactory::GroundTile({4, 4}, 0.5f, 0.4f);
    auto grass = std::make_shared<Material>(Color::Hex(0x9BE07A));
    for (int x = -4; x <= 4; ++x)
        for (int z = -2; z <= 8; ++z) {
            GameObject* g = GameObject::Create("Tile");
            g->transform()->setPosition({x * 4.0f, 0, z * 4.0f});
            g->AddComponent<MeshRenderer>(tile, grass);
        }
    MeshPtr kinds[4] = {MeshFactory::CrystalCluster(1, 1), MeshFactory::CrystalCluster(1, 2), MeshFactory::CrystalCluster(1, 3),
                        MeshFactory::CrystalCluster(1, 4)};
    MaterialPtr colours[4] = {std::make_shared<Material>(Color::Hex(0xFFC93C)), std::make_shared<Material>(Color::Hex(0x59C8FF)),
                              std::make_shared<Material>(Color::Hex(0xC07BFF)), std::make_shared<Material>(Color::Hex(0x7CFFB2))};
    for (int i = 0; i < crystals; ++i) {
        GameObject* c = GameObject::Create("Crystal");
        c->transform()->setPosition({(i % 25) * 1.3f - 16.0f, 0, (i / 25) * 1.5f - 4.0f});
        c->transform()->setLocalScale(Vector3::one() * (0.6f + 0.1f * (i % 4)));
        c->AddComponent<MeshRenderer>(kinds[i % 4], colours[(i / 4) % 4]);
    }
    auto coin = MeshFactory::Coin();
    auto gold = std::make_shared<Material>(Color::Hex(0xFFC93C));
    for (int i = 0; i < coins; ++i) {
        GameObject* c = GameObject::Create("Coin");
        c->transform()->setPosition({(i % 20) * 1.5f - 15.0f, 0.4f, (i / 20) * 2.0f});
        auto* r = c->AddComponent<MeshRenderer>(coin, gold);
        r->castShadow = true;
    }
    auto body = MeshFactory::AnimalBody();
    auto head = MeshFactory::AnimalHead();
    auto fur = std::make_shared<Material>(Color::Hex(0xFFB27A));
    for (int i = 0; i < 6; ++i) {
        GameObject* pet = GameObject::Create("Pet");
        pet->transform()->setPosition({i * 1.5f - 4.0f, 0, -2.0f});
        GameObject* b = GameObject::Create("Body", pet->transform());
        b->AddComponent<SkinnedMeshRenderer>(body, fur)->castShadow = true;
        GameObject::Create("Head", pet->transform())->AddComponent<MeshRenderer>(head, fur);
    }
    auto* line = GameObject::Create("Path")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, -2}, {3, 0, 4}, {6, 0, 10}, {2, 0, 18}});

    World w;
    w.sparkMesh = MeshFactory::Quad({0.2f, 0.2f});
    w.spark.blend = Material::Blend::Additive;
    for (int i = 0; i < 300; ++i) w.sparks.push_back(Matrix4x4::Translate({(i % 30) * 0.3f - 4.5f, 1.0f, (i / 30) * 0.3f}));
    return w;
}

void BM_RenderFrameNull(benchmark::State& state) {
    LogCapture quiet;
    World w = Build(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Fourth argument: the particle sprites queued each frame (the standard case has 300).
    w.sparks.resize(static_cast<size_t>(state.range(3)));
    for (int i = 0; i < 3; ++i) {  // warm: capacities reached
        Graphics::DrawMeshInstanced(*w.sparkMesh, w.spark, w.sparks.data(), nullptr, static_cast<int>(w.sparks.size()));
        RenderSystem::RenderFrame();
    }
    // Third argument 1: the camera sways a little every frame (a player walking), so no culling
    // verdict of the last frame can be kept.
    Transform* cam = Camera::main()->transform();
    const bool sway = state.range(2) != 0;
    float swayX = 0.0f;
    const long before = bench::Allocations();
    for (auto _ : state) {
        if (sway) {
            swayX = swayX > 0.0f ? -0.01f : 0.01f;
            cam->setPosition({swayX, 22, -14});
        }
        Graphics::DrawMeshInstanced(*w.sparkMesh, w.spark, w.sparks.data(), nullptr, static_cast<int>(w.sparks.size()));
        RenderSystem::RenderFrame();
    }
    const long allocations = bench::Allocations() - before;  // before the counters: setting one allocates
    const RenderStats& s = RenderSystem::stats();
    // Render CPU per object: the frame's time over the renderers in the scene, and over everything
    // it draws from (the renderers and the queued particle instances).
    const double renderers = static_cast<double>(Renderer::All().size());
    state.counters["perRenderer"] =
        benchmark::Counter(renderers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["perObject"] = benchmark::Counter(renderers + static_cast<double>(w.sparks.size()),
                                                     benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["instances"] = s.instances;
    state.counters["triangles"] = s.triangles;
    state.counters["allocsPerFrame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    // 23 mesh/material pairs (blob shadows and the line included) plus the sky: the bound, whatever
    // the number of crystals and coins.
    if (s.drawCalls > 24) state.SkipWithError("draw calls grow with the object count: instancing is broken");
    else if (allocations != 0) state.SkipWithError("a warm frame allocated on the heap");
    RenderSystem::Shutdown();
    FrameLoop::ResetWorld();
}
BENCHMARK(BM_RenderFrameNull)
    ->Args({500, 100, 0, 300})
    ->Args({500, 100, 0, 0})
    ->Args({2000, 400, 0, 300})
    ->Args({2000, 400, 1, 300})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
