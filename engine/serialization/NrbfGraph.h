// A decoded (or to-be-encoded) object graph of schema records: the neutral form between the game's
// own record types and the MS-NRBF bytes.
//
// The graph is a tree of records hanging off one root: every record sits in at most one list and
// every list in at most one member, as a record tree saved by the game always is. Strings are the
// exception: one string may be shared by any number of members (it is then written once).
// Storage is flat (indices, not pointers; every list's items in one array, every string's bytes in
// one buffer), so a graph holds no per-record heap nodes and can be cleared and refilled without
// reallocating.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfSchema.h"

namespace engine {

enum class NrbfValueKind : uint8_t { Null, Boolean, Int32, Single, String, Enum, List };

struct NrbfValue {
    NrbfValueKind kind = NrbfValueKind::Null;
    union {
        bool boolean;
        int32_t int32;   // Int32, and the stored value of an Enum
        float single;
        uint32_t index;  // String: index into strings(); List: index into lists()
    };

    NrbfValue() : int32(0) {}
    static NrbfValue Null() { return NrbfValue(); }
    static NrbfValue Bool(bool v) { NrbfValue x; x.kind = NrbfValueKind::Boolean; x.boolean = v; return x; }
    static NrbfValue Int(int32_t v) { NrbfValue x; x.kind = NrbfValueKind::Int32; x.int32 = v; return x; }
    static NrbfValue Float(float v) { NrbfValue x; x.kind = NrbfValueKind::Single; x.single = v; return x; }
    static NrbfValue Enum(int32_t v) { NrbfValue x; x.kind = NrbfValueKind::Enum; x.int32 = v; return x; }
    static NrbfValue StringRef(uint32_t i) { NrbfValue x; x.kind = NrbfValueKind::String; x.index = i; return x; }
    static NrbfValue ListRef(uint32_t i) { NrbfValue x; x.kind = NrbfValueKind::List; x.index = i; return x; }
    bool isNull() const { return kind == NrbfValueKind::Null; }
};

class NrbfGraph {
public:
    struct Object {
        int32_t classIndex;
        uint32_t firstValue;
        uint32_t memberCount;
    };
    struct List {
        int32_t elementClass;
        std::span<const uint32_t> items;  // object indices, in list order; valid until the next change
    };

    // Forgets every record but keeps the storage.
    void Clear();

    // A record of `classIndex`, every member at its kind's zero: false, 0, 0.0f, enum value 0,
    // null string, null list. Returns its object index.
    uint32_t AddObject(const NrbfSchema& schema, int classIndex);
    // A record of `classIndex` whose members start as `values` (one per member, in member order).
    uint32_t AddObject(int classIndex, std::span<const NrbfValue> values) {
        objects_.push_back(Object{classIndex, static_cast<uint32_t>(values_.size()), static_cast<uint32_t>(values.size())});
        values_.insert(values_.end(), values.begin(), values.end());
        return static_cast<uint32_t>(objects_.size() - 1);
    }
    // A record whose `count` members are already at `firstValue` of the values handed over later
    // with AdoptValues (a reader builds them in place, so they are not copied again).
    uint32_t AddObjectAt(int classIndex, uint32_t firstValue, uint32_t count) {
        objects_.push_back(Object{classIndex, firstValue, count});
        return static_cast<uint32_t>(objects_.size() - 1);
    }
    // Takes `values` as the members of every record (swapped: `values` gets the old storage back).
    void AdoptValues(std::vector<NrbfValue>& values) { values_.swap(values); }
    uint32_t AddList(int elementClass);
    // Cheapest when items go to the list added last (as both codecs fill them).
    void AddListItem(uint32_t list, uint32_t object) {
        ListRange& l = lists_[list];
        if (l.first + l.count != items_.size()) MoveListToEnd(l);
        items_.push_back(object);
        ++l.count;
    }
    uint32_t AddString(std::string_view text);

    // The root record (object 0 unless set otherwise).
    uint32_t root() const { return root_; }
    void SetRoot(uint32_t object) { root_ = object; }

    size_t objectCount() const { return objects_.size(); }
    const Object& object(uint32_t index) const { return objects_[index]; }
    NrbfValue& member(uint32_t object, int member) {
        return values_[objects_[object].firstValue + static_cast<uint32_t>(member)];
    }
    const NrbfValue& member(uint32_t object, int member) const {
        return values_[objects_[object].firstValue + static_cast<uint32_t>(member)];
    }
    size_t listCount() const { return lists_.size(); }
    List list(uint32_t index) const {
        const ListRange& l = lists_[index];
        return List{l.elementClass, std::span<const uint32_t>(items_.data() + l.first, l.count)};
    }
    size_t stringCount() const { return strings_.size(); }
    std::string_view string(uint32_t index) const {
        return std::string_view(chars_.data() + strings_[index].first, strings_[index].size);
    }

    // Bytes of storage held (capacity), for measuring what a decode costs.
    size_t storageBytes() const;

private:
    struct ListRange {
        int32_t elementClass;
        uint32_t first;
        uint32_t count;
    };
    // Another list grew since this one's last item: its items move to the end (the old run is left
    // unused).
    void MoveListToEnd(ListRange& l);
    struct StringRange {
        uint32_t first;
        uint32_t size;
    };
    std::vector<Object> objects_;
    std::vector<NrbfValue> values_;
    std::vector<ListRange> lists_;
    std::vector<uint32_t> items_;
    std::vector<StringRange> strings_;
    std::vector<char> chars_;
    uint32_t root_ = 0;
};

}  // namespace engine
