#include "engine/serialization/NrbfGraph.h"

namespace engine {

void NrbfGraph::Clear() {
    objects_.clear();
    values_.clear();
    for (size_t i = 0; i < listsUsed_; ++i) lists_[i].items.clear();
    listsUsed_ = 0;
    strings_.clear();
    root_ = 0;
}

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
    if (listsUsed_ == lists_.size()) lists_.emplace_back();
    List& l = lists_[listsUsed_];
    l.elementClass = elementClass;
    l.items.clear();
    return static_cast<uint32_t>(listsUsed_++);
}

uint32_t NrbfGraph::AddString(std::string_view text) {
    strings_.emplace_back(text);
    return static_cast<uint32_t>(strings_.size() - 1);
}

}  // namespace engine
