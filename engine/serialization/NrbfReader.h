// Reads an MS-NRBF stream into an NrbfGraph, strictly: only the schema's record classes, their lists
// and enumerations, laid out as the .NET binary formatter (or our NrbfWriter) lays them out.
//
// Accepted: any library name (class names decide); `_items` as BinaryArray (single, rank 1) or
// ArraySingleObject; null runs as ObjectNull, ObjectNullMultiple256 and ObjectNullMultiple;
// member references that point forward; strings shared by reference; a list capacity larger than
// its size; enumeration boxes with negative ids.
// Refused, with a reason naming the byte offset: any other record type, class or member layout; a
// member of the wrong type; an unknown, duplicate or negative reference id; an object id larger
// than a stream of that size can hold (ids count the records, each at least 6 bytes); a record
// referenced twice or in a cycle, or not reachable from the root; a root of another class;
// truncated input; any byte after MessageEnd. Text from the stream that appears in a reason (class
// and member names) is cut to a few dozen bytes; callers escape reasons before logging them.
//
// Memory: every count and length is checked against the bytes left before anything is allocated,
// records live in flat arrays (no per-record heap nodes) and ids map to records through flat
// tables whose size the id bound limits, so what the reader holds is a small multiple of the
// stream's size whatever the stream holds (measured: at most about 9x for streams made only of the
// smallest records, under 3x for real saves). Nothing but the schema's plain records is ever built.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfSchema.h"
#include "engine/serialization/NrbfStatus.h"

namespace engine {

class NrbfReader {
public:
    // The schema must be complete (every class and member declared) and outlive the reader.
    explicit NrbfReader(const NrbfSchema& schema);

    // Fills `out` (cleared first); on error `out` is cleared again and the status says why.
    // Keeps its working storage between calls (up to kKeptScratchBytes), so reading a save again
    // does not allocate.
    NrbfStatus Read(std::span<const uint8_t> bytes, NrbfGraph& out);

    // Bytes of working storage held now (capacities), for measurements. At most kKeptScratchBytes
    // stays held between reads.
    size_t scratchBytes() const;
    static constexpr size_t kKeptScratchBytes = 1u << 20;

private:
    // How a member is laid out in the stream, as its class record declared it.
    enum class WireType : uint8_t { Boolean, Int32, Single, String, Enum, List, Items };
    enum class MetaKind : uint8_t { Record, List, EnumBox };
    struct Slot {
        int16_t target;  // Record: schema member index; List: 0 _items, 1 _size, 2 _version; EnumBox: 0
        WireType type;
        int16_t typeIndex;  // Enum: enumeration; List / Items: element class
    };
    struct Meta {
        MetaKind kind;
        int typeIndex;  // Record: class; List: element class; EnumBox: enumeration
        uint32_t firstSlot;
        uint32_t slotCount;
    };
    enum class RecKind : uint8_t { Object, List, Array };
    // A class or array record as parsed, its references still ids.
    struct Rec {
        RecKind kind;
        uint8_t reached = 0;
        int16_t typeIndex = -1;  // Object: class; List: element class; Array: element class or -1 (untyped)
        int32_t id = 0;
        uint32_t first = 0;      // Object: first wire value; Array: first item ref
        uint32_t count = 0;      // Array: item refs
        int32_t itemsRef = 0;    // List: id of `_items`
        int32_t size = 0;        // List: `_size`; Array: length
        uint32_t parent = UINT32_MAX;  // resolution: the record that first referenced it
        uint32_t graphIndex = 0;
        uint32_t offset = 0;     // where the record starts, for messages
        uint32_t meta = 0;       // 1 + index of the member information it declared; 0 none
    };
    struct Str {
        uint32_t first;  // the text's offset in the input
        uint32_t size;
        int32_t graphIndex = -1;  // its string in the graph once referenced
        int32_t id;
        uint32_t offset;
    };
    struct ItemRef {
        int32_t position;
        int32_t id;
    };
    // A member as a class record declares it (names point into the input).
    struct MemberInfo {
        std::string_view name;
        uint8_t binaryType = 0;
        uint8_t primitive = 0;
        std::string_view typeName;
        int32_t library = 0;
    };

    // A class declaration (name, member names and types) as it was checked, kept between reads: a
    // save declares the same classes in the same bytes every time, so a declaration whose bytes
    // match one of these takes its slots without checking them again. The libraries its members
    // name are still looked up in each stream; the record's own library is read as usual.
    struct KnownLayout {
        int context;  // kRecordContext, kListContext, or the enumeration of an inline box
        MetaKind kind;
        int typeIndex;
        uint32_t firstByte, byteCount;  // in knownBytes_, from the class name to the last member type
        uint64_t head;  // its first eight bytes (fewer: zero-filled), compared before the rest
        uint32_t nameOffset, nameSize;  // the class name, inside those bytes
        uint32_t firstSlot, slotCount;  // in knownSlots_
        uint8_t libraryCount;
        int32_t libraries[4];  // named by its members (a layout naming more is not kept)
    };
    static constexpr int kRecordContext = -1, kListContext = -2;
    static constexpr size_t kMaxKnownLayouts = 32, kMaxKnownBytes = 8192, kMaxKnownSlots = 512;

    class Parser;
    NrbfStatus Resolve(std::span<const uint8_t> bytes, int32_t rootId, NrbfGraph& out);
    // The id table entry of `id` (0 when unclaimed): a tag in the top bits, an index below.
    uint32_t Lookup(int32_t id) const;
    void ReleaseScratch();

    const NrbfSchema& schema_;
    std::vector<std::string> arrayTypeNames_;
    // Per class: its string and list members, the only ones a resolved record still has to fix up.
    std::vector<std::vector<uint16_t>> referenceMembers_;
    std::vector<uint32_t> memberCounts_;  // per class

    // Per-read scratch, kept to avoid reallocating on every load.
    std::vector<Meta> metas_;
    std::vector<Slot> slots_;
    std::vector<Rec> recs_;
    std::vector<Str> strs_;
    std::vector<NrbfValue> values_;  // String / List members hold the referenced id in `int32`
    std::vector<ItemRef> itemRefs_;
    std::vector<MemberInfo> infos_;  // the class record being read
    std::vector<uint32_t> queue_;
    std::vector<uint32_t> positiveIds_;  // entry of id n at [n]
    std::vector<uint32_t> negativeIds_;  // entry of id -n at [n]
    uint32_t idLimit_ = 0;

    // Checked declarations, filled by the first reads and bounded (allocated once, at construction).
    std::vector<KnownLayout> knownLayouts_;
    std::vector<uint8_t> knownBytes_;
    std::vector<Slot> knownSlots_;
};

}  // namespace engine
