// Save encode and decode of a typical progress (25 pets, 2 upgrade tracks, 4 egg platforms, 20
// scattered eggs) and of a large one (1,000 pets, 500 scattered eggs); and the "N" number format
// that every money label goes through. Budget: a typical save decoded in 5 us; the codec alone
// allocates nothing once warm (allocations per iteration are counted).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <algorithm>

#include <vector>

#include "engine/platform/NumberFormat.h"
#include "game/progress/GameDataFormat.h"
#include "tests/game/progress/ProgressFixtures.h"

namespace {

using game::GameData;
using game::GameDataFormat;

void Encode(benchmark::State& state, const GameData& data) {
    GameDataFormat format;
    std::vector<uint8_t> out;
    for (auto _ : state) {
        if (!format.Encode(data, out).ok()) state.SkipWithError("encode failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}

void Decode(benchmark::State& state, const GameData& data) {
    GameDataFormat format;
    std::vector<uint8_t> bytes;
    format.Encode(data, bytes);
    const long before = bench::Allocations();
    for (auto _ : state) {
        GameData back;
        if (!format.Decode(bytes, back).ok()) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(back.storedPetDatas.get());
    }
    const long allocations = bench::Allocations() - before;  // before the counters: setting one allocates
    // The game's records themselves (each a shared object, their lists and texts) are the only ones.
    state.counters["allocs_per_iteration"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The codec alone, bytes to record graph, without building the game's records.
void ReadGraph(benchmark::State& state, const GameData& data) {
    GameDataFormat format;
    std::vector<uint8_t> bytes;
    format.Encode(data, bytes);
    engine::NrbfReader reader(GameDataFormat::Schema());
    engine::NrbfGraph graph;
    // Warm: the reader's scratch and the graph's storage sized (the two trade their member arrays
    // on each read, so both grow once).
    for (int i = 0; i < 2; ++i)
        if (!reader.Read(bytes, graph).ok()) state.SkipWithError("read failed");
    const long before = bench::Allocations();
    for (auto _ : state) {
        if (!reader.Read(bytes, graph).ok()) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(graph.objectCount());
    }
    const long allocations = bench::Allocations() - before;
    state.counters["allocs_per_iteration"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (allocations != 0) state.SkipWithError("reading a save again allocated on the heap");
}

void BM_EncodeTypicalSave(benchmark::State& s) { Encode(s, game::fixtures::TypicalProgress()); }
void BM_ReadTypicalSaveGraph(benchmark::State& s) { ReadGraph(s, game::fixtures::TypicalProgress()); }
BENCHMARK(BM_ReadTypicalSaveGraph);
void BM_DecodeTypicalSave(benchmark::State& s) { Decode(s, game::fixtures::TypicalProgress()); }
void BM_EncodeLargeSave(benchmark::State& s) { Encode(s, game::fixtures::LargeProgress()); }
void BM_DecodeLargeSave(benchmark::State& s) { Decode(s, game::fixtures::LargeProgress()); }
BENCHMARK(BM_EncodeTypicalSave);
BENCHMARK(BM_DecodeTypicalSave);
BENCHMARK(BM_EncodeLargeSave);
BENCHMARK(BM_DecodeLargeSave);

void BM_NumberFormatN2(benchmark::State& state) {
    const engine::Culture& culture = engine::Culture::FromLocaleName("en_US");
    std::string out;
    out.reserve(64);
    float v = 123.456789f;
    for (auto _ : state) {
        out.clear();
        engine::NumberFormat::AppendN(out, v, 2, culture);
        benchmark::DoNotOptimize(out.data());
        v += 1.25f;
    }
}
BENCHMARK(BM_NumberFormatN2);

}  // namespace

BENCHMARK_MAIN();
