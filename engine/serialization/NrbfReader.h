// Reads an MS-NRBF stream into an NrbfGraph, strictly: only the schema's record classes, their lists
// and enumerations, laid out as the .NET binary formatter (or our NrbfWriter) lays them out.
//
// Accepted: any library name (class names decide); `_items` as BinaryArray (single, rank 1) or
// ArraySingleObject; null runs as ObjectNull, ObjectNullMultiple256 and ObjectNullMultiple;
// member references that point forward; strings shared by reference; a list capacity larger than
// its size; enumeration boxes with negative ids.
// Refused, with a reason naming the byte offset: any other record type, class or member layout; a
// member of the wrong type; an unknown, duplicate or negative reference id; a record referenced
// twice or in a cycle, or not reachable from the root; a root of another class; truncated input;
// any byte after MessageEnd. Every count and length is checked against the bytes left before
// anything is allocated, so a hostile file cannot make the reader allocate more than a small
// multiple of its own size. Nothing but the schema's plain records is ever built.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfSchema.h"
#include "engine/serialization/NrbfStatus.h"

namespace engine {

class NrbfReader {
public:
    // The schema must outlive the reader.
    explicit NrbfReader(const NrbfSchema& schema);

    // Fills `out` (cleared first); on error `out` is cleared again and the status says why.
    NrbfStatus Read(std::span<const uint8_t> bytes, NrbfGraph& out);

private:
    // How a member is laid out in the stream, as its class record declared it.
    enum class WireType : uint8_t { Boolean, Int32, Single, String, Enum, List, Items };
    enum class MetaKind : uint8_t { Record, List, EnumBox };
    struct Slot {
        int target;  // Record: schema member index; List: 0 _items, 1 _size, 2 _version; EnumBox: 0
        WireType type;
        int typeIndex;  // Enum: enumeration; List / Items: element class
    };
    struct Meta {
        MetaKind kind;
        int typeIndex;  // Record: class; List: element class; EnumBox: enumeration
        uint32_t firstSlot;
        uint32_t slotCount;
    };
    enum class RecKind : uint8_t { Library, Object, List, Array, String, EnumBox };
    struct Rec {
        RecKind kind;
        uint8_t state = 0;     // resolution: 0 unseen, 1 reached
        int32_t id = 0;
        int typeIndex = -1;    // Object: class; List: element class; Array: element class or -1 (untyped)
        uint32_t first = 0;    // Object: first value; Array: first item ref; String: offset in input
        uint32_t count = 0;    // Array: item refs; String: byte length
        int32_t itemsRef = 0;  // List: id of `_items`
        int32_t size = 0;      // List: `_size`; Array: length
        uint32_t parent = UINT32_MAX;  // resolution: the record that first referenced it
        uint32_t graphIndex = 0;
        size_t offset = 0;     // where the record starts, for messages
    };
    // A member value as read: primitives in `value`, references unresolved in `ref`.
    struct WireValue {
        NrbfValue value;
        int32_t ref = 0;  // String / List member given as a reference; 0 = none
    };
    struct ItemRef {
        int32_t position;
        int32_t id;
    };

    class Parser;
    NrbfStatus Resolve(std::span<const uint8_t> bytes, int32_t rootId, NrbfGraph& out);

    const NrbfSchema& schema_;
    std::vector<std::string> arrayTypeNames_;

    // Per-read scratch, kept to avoid reallocating on every load.
    std::vector<Meta> metas_;
    std::vector<Slot> slots_;
    std::unordered_map<int32_t, uint32_t> metaById_;
    std::vector<Rec> recs_;
    std::unordered_map<int32_t, uint32_t> recById_;
    std::vector<WireValue> values_;
    std::vector<ItemRef> itemRefs_;
    std::vector<uint32_t> queue_;
    std::vector<int32_t> graphStringOfRec_;
};

}  // namespace engine
