// How GameData travels as MS-NRBF: the one place that holds every name the file carries (the
// library, the record classes, their members, the enumerations), and the codec between GameData
// and bytes.
//
// The names are those a .NET program with classes of these names would use, so a stock .NET
// reader reads our save and we read its: library "Shardpaws, Version=1.0.0.0, Culture=neutral,
// PublicKeyToken=null"; classes GameData, StoredPetData, StoredEggPlatformData, StoredLootableData,
// UpgradeModel; enumerations PetTier, UpgradeType; lists as
// "System.Collections.Generic.List`1[[StoredPetData, Shardpaws, Version=...]]".
//
// Texts: equal texts are written as one shared string object (C++ strings have no identity of
// their own); a null text in a file reads as the empty text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfSchema.h"
#include "engine/serialization/NrbfStatus.h"
#include "engine/serialization/NrbfWriter.h"
#include "game/progress/GameData.h"

namespace game {

class GameDataFormat {
public:
    static constexpr std::string_view kLibraryName = "Shardpaws, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    // The schema of the save file (built once).
    static const engine::NrbfSchema& Schema();

    GameDataFormat();

    // Replaces `out` with the stream. Fails only on a graph the schema cannot hold.
    engine::NrbfStatus Encode(const GameData& data, std::vector<uint8_t>& out);
    // Fills `out` from the stream, or leaves it untouched and says why not. Lists absent in the file
    // stay null here; records are fresh objects.
    engine::NrbfStatus Decode(std::span<const uint8_t> bytes, GameData& out);

    // The record graph of the last Decode (savetool prints it).
    const engine::NrbfGraph& graph() const { return graph_; }

private:
    engine::NrbfWriter writer_;
    engine::NrbfReader reader_;
    engine::NrbfGraph graph_;
};

}  // namespace game
