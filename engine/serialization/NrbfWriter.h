// Writes an NrbfGraph as an MS-NRBF stream laid out the way the .NET binary formatter lays out the
// same graph, so a stock .NET reader with classes of the schema's names reads our files.
//
// Layout: header (root 1, header -1, version 1.0); one library record (id 2); then the records
// breadth-first in the order first met — the root, its lists, their `_items` arrays, then the
// elements array by array. A record-typed member or array element is a MemberReference when met and
// its record follows later; strings are written in place on first use and referenced afterwards.
// The first record of a class carries its member names and types (ClassWithMembersAndTypes, or
// SystemClassWithMembersAndTypes for a list), later ones reuse it (ClassWithId). Enumeration values
// are inline boxes with a negative id and one `value__` member. A list's array has the capacity a
// list reaches by doubling from 4; the unused tail is written as null runs. MessageEnd closes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfSchema.h"
#include "engine/serialization/NrbfStatus.h"

namespace engine {

class NrbfWriter {
public:
    // The schema must outlive the writer.
    explicit NrbfWriter(const NrbfSchema& schema);

    // Replaces `out` with the stream. Refuses (out left empty) a graph that does not match the
    // schema or is not a tree: a wrong value kind, an index out of range, a list or record met twice.
    // Keeps its scratch storage between calls, so saving repeatedly does not reallocate.
    NrbfStatus Write(const NrbfGraph& graph, std::vector<uint8_t>& out);

    // The capacity a .NET List reaches when `size` elements are added one by one to an empty list.
    static int32_t ListCapacity(size_t size);

private:
    enum class PendingKind : uint8_t { Object, List, Array };
    struct Pending {
        PendingKind kind;
        uint32_t index;
        int32_t id;
    };

    NrbfStatus WriteObject(const NrbfGraph& graph, uint32_t object, int32_t id, std::vector<uint8_t>& out);
    NrbfStatus WriteList(const NrbfGraph& graph, uint32_t list, int32_t id, std::vector<uint8_t>& out);
    NrbfStatus WriteArray(const NrbfGraph& graph, uint32_t list, int32_t id, std::vector<uint8_t>& out);

    const NrbfSchema& schema_;
    std::vector<std::string> listTypeNames_;
    std::vector<std::string> arrayTypeNames_;

    // Per-write scratch.
    int32_t nextId_ = 0;
    int32_t libraryId_ = 0;
    std::vector<Pending> queue_;
    std::vector<int32_t> stringIds_;   // 0 = not written yet
    std::vector<uint8_t> listSeen_;
    std::vector<uint8_t> objectSeen_;
    std::vector<int32_t> classMetaIds_;  // id of the first record of each class, 0 = none yet
    std::vector<int32_t> listMetaIds_;   // per element class
    std::vector<int32_t> enumMetaIds_;   // per enumeration (negative box ids)
};

}  // namespace engine
