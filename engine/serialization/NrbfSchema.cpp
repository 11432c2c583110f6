/*
 * Builds and searches the tables of enumerations, record classes and members that describe a
 * stream. Each is identified by its position in declaration order, so an index already handed out
 * stays valid as more are added. The Find functions turn a name back into that position or -1, and
 * the list type names are put together and taken apart around one shared prefix and suffix.
 */
#include "engine/serialization/NrbfSchema.h"

#include <utility>

namespace engine {

namespace {
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view kListSuffix = "]]";
}  // namespace

NrbfSchema::NrbfSchema(std::string libraryName) : libraryName_(std::move(libraryName)) {}

int NrbfSchema::AddEnum(std::string name) {
    enums_.push_back(std::move(name));
    return enumCount() - 1;
}

int NrbfSchema::AddClass(std::string name) {
    classes_.push_back(NrbfClassDef{std::move(name), {}});
    return classCount() - 1;
}

bool NrbfSchema::AddMember(int classIndex, std::string name, NrbfMemberKind kind, int typeIndex) {
    if (!ValidClass(classIndex)) return false;
    if (kind == NrbfMemberKind::Enum && !ValidEnum(typeIndex)) return false;
    // The element class of a list may be declared later, so only a negative index is refused here.
    if (kind == NrbfMemberKind::List && typeIndex < 0) return false;
    // Drops an index passed for a kind that has no type, so the stored member holds -1 as
    // NrbfMemberDef describes.
    if (kind != NrbfMemberKind::Enum && kind != NrbfMemberKind::List) typeIndex = -1;
    classes_[static_cast<size_t>(classIndex)].members.push_back(NrbfMemberDef{std::move(name), kind, typeIndex});
    return true;
}

// The first match wins, since AddClass does not refuse a repeated name.
int NrbfSchema::FindClass(std::string_view name) const {
    for (int i = 0; i < classCount(); ++i)
        if (classes_[static_cast<size_t>(i)].name == name) return i;
    return -1;
}

int NrbfSchema::FindEnum(std::string_view name) const {
    for (int i = 0; i < enumCount(); ++i)
        if (enums_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

int NrbfSchema::FindMember(int classIndex, std::string_view name) const {
    if (!ValidClass(classIndex)) return -1;
    const auto& members = classDef(classIndex).members;
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string NrbfSchema::ListTypeName(int elementClass) const {
    std::string s(kListPrefix);
    s += classDef(elementClass).name;
    s += ", ";
    s += libraryName_;
    s += kListSuffix;
    return s;
}

std::string NrbfSchema::ArrayTypeName(int elementClass) const { return classDef(elementClass).name + "[]"; }

int NrbfSchema::ElementClassOfListTypeName(std::string_view name) const {
    if (name.size() < kListPrefix.size() + kListSuffix.size() || !name.starts_with(kListPrefix) ||
        !name.ends_with(kListSuffix))
        return -1;
    std::string_view inner = name.substr(kListPrefix.size(), name.size() - kListPrefix.size() - kListSuffix.size());
    // "T, Assembly, Version=..., ..." or just "T".
    size_t comma = inner.find(',');
    return FindClass(inner.substr(0, comma));
}

}  // namespace engine
