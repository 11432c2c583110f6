// The reference world, headless: every section open with its crystals grown, pets hunting (six
// copies, and twelve to show what grows), every gold pool's pickups lying in the world (50) and the
// effect pools. Times one frame's simulation — the whole frame but the renderer (its hook is timed
// on its own and taken out) — counts its heap allocations over the 600 timed frames (0 is the goal;
// the renderer's are counted apart) and reads the draw calls
// at the reference view (the game camera behind the player at the start), which must not grow with
// the pets or the gold.
//
// Instructions per frame: bench/reference_world.sh runs this under callgrind, which only counts the
// simulation (the hooks below switch counting off around the renderer).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/HeadlessGame.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define SHARDPAWS_COUNT_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define SHARDPAWS_COUNT_TOGGLE() ((void)0)
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/pets/PetManager.h"
#include "game/progress/GameDataFormat.h"
#include "game/scenes/Scenes.h"
#include "game/session/StateDump.h"
#include "game/world/GoldManager.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Every kind discovered (so every door is open), `copies` pets at work spread over the first kinds
// of each tier, as many slots.
void WriteSave(const std::string& dir, int copies) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/prefs.json") << R"({"key_firstLaunch": {"i": 1}})";
    game::GameData d;
    d.currentMoney = 1000.0f;
    d.totalEquippingSlotsUnlocked = copies;
    d.storedPetDatas = game::MakeRecordList<game::StoredPetData>();
    d.currentUpgradeModels = game::MakeRecordList<game::UpgradeModel>();
    d.storedEggPlatformDatas = game::MakeRecordList<game::StoredEggPlatformData>();
    d.storedLootableDatas = game::MakeRecordList<game::StoredLootableData>();
    const int kinds[4] = {8, 7, 6, 5};
    int atWork = 0;
    for (int tier = 0; tier < 4; ++tier)
        for (int i = 0; i < kinds[tier]; ++i) {
            auto r = std::make_shared<game::StoredPetData>();
            r->petIndex = i;
            r->petTier = static_cast<game::PetTier>(tier);
            r->isUnlocked = true;
            // Copies go to six kinds (the first two of the first three tiers) in turn, so more pets
            // are more copies of the same looks.
            const int slot = tier * 2 + i;
            const int work = i < 2 && slot < 6 ? copies / 6 + (slot < copies % 6 ? 1 : 0) : 0;
            r->petAmount = std::max(1, work);
            r->farmingAmount = work;
            atWork += work;
            d.storedPetDatas->push_back(std::move(r));
        }
    std::vector<uint8_t> bytes;
    game::GameDataFormat().Encode(d, bytes);
    FileUtil::WriteAtomic(dir + "/loc_gd_v2_3.dat", bytes.data(), bytes.size());
    (void)atWork;
}

// Times (and, under callgrind, counts) everything but the renderer's hook.
struct RenderFence {
    bool active = false;  // only the timed frames
    Clock::duration rendering{};
    Clock::time_point started;
    long renderAllocations = 0, allocationsAtStart = 0;
    int before = 0, after = 0;
    void Install() {
        before = FrameLoop::AddHook(FramePhase::Render, [this] {
            if (!active) return;
            SHARDPAWS_COUNT_TOGGLE();
            allocationsAtStart = bench::Allocations();
            started = Clock::now();
        }, -1000000);
        after = FrameLoop::AddHook(FramePhase::Render, [this] {
            if (!active) return;
            rendering += Clock::now() - started;
            renderAllocations += bench::Allocations() - allocationsAtStart;
            SHARDPAWS_COUNT_TOGGLE();
        }, 1000000);
    }
    void Remove() {
        FrameLoop::RemoveHook(before);
        FrameLoop::RemoveHook(after);
    }
};

struct World {
    int pets = 0, petsHunting = 0, crystals = 0, sectionsOpen = 0, sections = 0, goldOut = 0;
};

World Read() {
    World w;
    const nlohmann::json d = game::StateDump::Build();
    for (const auto& s : d.value("sections", nlohmann::json::array())) {
        ++w.sections;
        if (s.value("unlocked", false)) ++w.sectionsOpen;
    }
    for (const auto& c : d.value("crystals", nlohmann::json::array()))
        if (c.value("alive", false)) ++w.crystals;
    for (const auto& p : d.value("activePets", nlohmann::json::array())) {
        ++w.pets;
        const std::string st = p.value("state", "");
        if (st != "Idle" && st != "Resting") ++w.petsHunting;
    }
    if (d.contains("gold")) w.goldOut = d["gold"].value("out", 0);
    return w;
}

bool Start(int copies, int gold) {
    const std::string dir = (std::filesystem::temp_directory_path() / "shardpaws-bench-world").string();
    WriteSave(dir, copies);
    bench::StartHeadlessGame(dir);
    // Into the game scene; the sections set up and their crystals grow one a frame.
    for (int i = 0; i < 600; ++i) FrameLoop::Step(kDt);
    auto* player = SceneManager::FindObjectOfType<game::PlayerCharacterController>();
    auto* goldManager = game::GoldManager::instance();
    if (!player || !goldManager) return false;
    // The pickups lie in the first section's far half, away from the player and its magnet.
    const Vector3 at = player->transform()->position() + Vector3{0, 0, 14};
    for (int i = 0; i < gold; ++i) goldManager->DropGold(at + Vector3{(i % 10) * 0.9f - 4.0f, 0, (i / 10) * 0.9f});
    for (int i = 0; i < 240; ++i) FrameLoop::Step(kDt);  // dropped, landed; pets at work
    return true;
}

void Stop() {
    FrameLoop::ResetWorld();
    RenderSystem::Shutdown();
}

void BM_ReferenceWorldFrame(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0)), gold = static_cast<int>(state.range(1));
    if (!Start(copies, gold)) {
        state.SkipWithError("no game scene (player or gold manager missing)");
        Stop();
        return;
    }
    RenderFence fence;
    fence.Install();
    const World w = Read();
    // Warm: pools and kept buffers reach the sizes this world needs (their growth is not a frame's).
    for (int i = 0; i < 600; ++i) FrameLoop::Step(kDt);
    fence.active = true;
    Clock::duration total{};
    const long before = bench::Allocations();
    int64_t frames = 0;
    bench::TraceAllocations(true);
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        SHARDPAWS_COUNT_TOGGLE();
        FrameLoop::Step(kDt);
        SHARDPAWS_COUNT_TOGGLE();
        total += Clock::now() - t0;
        ++frames;
    }
    bench::TraceAllocations(false);
    const long allocations = bench::Allocations() - before;  // before the counters: setting one allocates
    fence.active = false;
    fence.Remove();
    const double perFrame = static_cast<double>(std::max<int64_t>(1, frames));
    const World end = Read();
    state.counters["sim_us"] = std::chrono::duration<double, std::micro>(total - fence.rendering).count() / perFrame;
    state.counters["render_us"] = std::chrono::duration<double, std::micro>(fence.rendering).count() / perFrame;
    state.counters["sim_allocs"] = static_cast<double>(allocations - fence.renderAllocations);
    state.counters["render_allocs"] = static_cast<double>(fence.renderAllocations);
    const RenderStats& rs = RenderSystem::stats();
    state.counters["draw_calls"] = rs.drawCalls;  // everything: the sky, 3D batches and the interface
    state.counters["draws_3d"] = rs.batches;
    state.counters["draws_ui"] = rs.overlayDrawCalls;
    state.counters["crystals"] = w.crystals;
    state.counters["sections_open"] = w.sectionsOpen;
    state.counters["pets"] = w.pets;
    state.counters["pets_hunting"] = end.petsHunting;
    state.counters["gold_out"] = w.goldOut;
    Stop();
}
// Pets at work x pickups dropped: the reference world (6 x 50), and what grows from it.
BENCHMARK(BM_ReferenceWorldFrame)
    ->Args({6, 50})
    ->Args({6, 0})
    ->Args({12, 50})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
