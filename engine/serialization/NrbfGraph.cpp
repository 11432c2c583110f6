/*
 * Appends records, lists and strings to flat arrays and hands back their indices; a range stored
 * per entry says where its members, items or characters lie.
 */
#include "engine/serialization/NrbfGraph.h"

namespace engine {

void NrbfGraph::Clear() {
    objects_.clear();
    values_.clear();
    lists_.clear();
    items_.clear();
    strings_.clear();
    chars_.clear();
    root_ = 0;
}

// The new values start at the current end of values_, so `o` must record that position before the
// loop pushes one value per member.
uint32_t NrbfGraph::AddObject(const NrbfSchema& schema, int classIndex) {
    const auto& members = schema.classDef(classIndex).members;
    Object o{classIndex, static_cast<uint32_t>(values_.size()), static_cast<uint32_t>(members.size())};
    for (const auto& m : members) {
        switch (m.kind) {
            case NrbfMemberKind::Boolean: values_.push_back(NrbfValue::Bool(false)); break;
            case NrbfMemberKind::Int32: values_.push_back(NrbfValue::Int(0)); break;
            case NrbfMemberKind::Single: values_.push_back(NrbfValue::Float(0.0f)); break;
            case NrbfMemberKind::Enum: values_.push_back(NrbfValue::Enum(0)); break;
            case NrbfMemberKind::String:
            case NrbfMemberKind::List: values_.push_back(NrbfValue::Null()); break;
        }
    }
    objects_.push_back(o);
    return static_cast<uint32_t>(objects_.size() - 1);
}

uint32_t NrbfGraph::AddList(int elementClass) {
    lists_.push_back(ListRange{elementClass, static_cast<uint32_t>(items_.size()), 0});
    return static_cast<uint32_t>(lists_.size() - 1);
}

// A list's items must be contiguous to be read as one span. With first 0, count 2 and five items
// stored, the two are copied to places 5 and 6 and first becomes 5; count is unchanged.
void NrbfGraph::MoveListToEnd(ListRange& l) {
    const uint32_t first = static_cast<uint32_t>(items_.size());
    for (uint32_t k = 0; k < l.count; ++k) items_.push_back(items_[l.first + k]);
    l.first = first;
}

// The range is recorded before the characters go in, because its start is the old end of chars_.
uint32_t NrbfGraph::AddString(std::string_view text) {
    strings_.push_back(StringRange{static_cast<uint32_t>(chars_.size()), static_cast<uint32_t>(text.size())});
    chars_.insert(chars_.end(), text.begin(), text.end());
    return static_cast<uint32_t>(strings_.size() - 1);
}

size_t NrbfGraph::storageBytes() const {
    return objects_.capacity() * sizeof(Object) + values_.capacity() * sizeof(NrbfValue) +
           lists_.capacity() * sizeof(ListRange) + items_.capacity() * sizeof(uint32_t) +
           strings_.capacity() * sizeof(StringRange) + chars_.capacity();
}

}  // namespace engine
