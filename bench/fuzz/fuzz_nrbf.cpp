// libFuzzer target for the save reader: any input must be refused cleanly or decode into progress
// that encodes again, decodes to the same thing and re-encodes to the same bytes; a reader kept
// across inputs comes to the same verdict as a new one.
// Built and run by bench/fuzz_nrbf.sh (clang's -fsanitize=fuzzer,address,undefined).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "game/progress/GameDataFormat.h"

namespace {

// A schema whose records can hold lists of themselves, so the reader's cycle and sharing checks
// get exercised as well.
const engine::NrbfSchema& NodeSchema() {
    static const engine::NrbfSchema schema = [] {
        engine::NrbfSchema s("Shardpaws, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
        const int tier = s.AddEnum("PetTier");
        const int node = s.AddClass("GameData");
        s.AddMember(node, "storedPetDatas", engine::NrbfMemberKind::List, node);
        s.AddMember(node, "petTier", engine::NrbfMemberKind::Enum, tier);
        s.AddMember(node, "lastCollectedTime", engine::NrbfMemberKind::String);
        s.SetRootClass(node);
        return s;
    }();
    return schema;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static game::GameDataFormat format;
    std::span<const uint8_t> in(data, size);
    game::GameData d;
    if (format.Decode(in, d).ok()) {
        std::vector<uint8_t> once, twice;
        if (!format.Encode(d, once).ok()) std::abort();
        game::GameData back;
        if (!format.Decode(once, back).ok()) std::abort();
        if (!format.Encode(back, twice).ok() || once != twice) std::abort();
    }

    static engine::NrbfReader nodeReader(NodeSchema());
    static engine::NrbfWriter nodeWriter(NodeSchema());
    static engine::NrbfGraph graph;
    static std::vector<uint8_t> out;
    const engine::NrbfStatus kept = nodeReader.Read(in, graph);
    if (kept.ok() && !nodeWriter.Write(graph, out).ok()) std::abort();
    // The long-lived readers keep the class layouts they checked; a new reader must agree.
    engine::NrbfGraph freshGraph;
    const engine::NrbfStatus fresh = engine::NrbfReader(NodeSchema()).Read(in, freshGraph);
    if (fresh.ok() != kept.ok() || (!fresh.ok() && fresh.reason() != kept.reason())) std::abort();
    return 0;
}
