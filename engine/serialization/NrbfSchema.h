// The set of record classes a stream may hold: the game describes its saved classes here and the
// MS-NRBF writer and reader use nothing else, so the codec never needs to know the game's types.
//
// A schema names one library (the .NET assembly the records belong to), a handful of enumerations
// (32-bit, boxed in the stream with a single `value__` member) and the record classes. Each member
// of a record is one of:
//   Boolean, Int32, Single  — primitive values, written in place;
//   String                  — a text, or null; equal string objects are written once and referenced;
//   Enum                    — a value of one of the schema's enumerations;
//   List                    — a reference to a `System.Collections.Generic.List`1` of one of the
//                             schema's record classes, or null.
// Member order is declaration order, which is also the order on the wire.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NrbfMemberKind : uint8_t { Boolean, Int32, Single, String, Enum, List };

struct NrbfMemberDef {
    std::string name;
    NrbfMemberKind kind = NrbfMemberKind::Int32;
    // Enum: index of the enumeration; List: index of the element class; otherwise -1.
    int typeIndex = -1;
};

struct NrbfClassDef {
    std::string name;
    std::vector<NrbfMemberDef> members;
};

class NrbfSchema {
public:
    // `libraryName` is the assembly display name written in the stream's library record,
    // e.g. "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null".
    explicit NrbfSchema(std::string libraryName);

    // --- Building (once, at start-up) ---------------------------------------------------------
    // Each returns the new index. Classes may be declared before the classes their lists refer to.
    int AddEnum(std::string name);
    int AddClass(std::string name);
    // False (and nothing added) when the class index or the type index is out of range.
    bool AddMember(int classIndex, std::string name, NrbfMemberKind kind, int typeIndex = -1);
    void SetRootClass(int classIndex) { rootClass_ = classIndex; }

    // --- Queries ------------------------------------------------------------------------------
    const std::string& libraryName() const { return libraryName_; }
    int rootClass() const { return rootClass_; }
    int classCount() const { return static_cast<int>(classes_.size()); }
    const NrbfClassDef& classDef(int index) const { return classes_[static_cast<size_t>(index)]; }
    int enumCount() const { return static_cast<int>(enums_.size()); }
    const std::string& enumName(int index) const { return enums_[static_cast<size_t>(index)]; }
    bool ValidClass(int index) const { return index >= 0 && index < classCount(); }
    bool ValidEnum(int index) const { return index >= 0 && index < enumCount(); }

    // -1 when no class / enumeration has that exact name.
    int FindClass(std::string_view name) const;
    int FindEnum(std::string_view name) const;
    // Index of `name` among the members of `classIndex`, or -1.
    int FindMember(int classIndex, std::string_view name) const;

    // The names the platform gives the list and array types of a record class:
    // "System.Collections.Generic.List`1[[T, <library>]]" and "T[]".
    std::string ListTypeName(int elementClass) const;
    std::string ArrayTypeName(int elementClass) const;
    // The element class of a list type name. Whatever library the name carries is accepted: the
    // class name alone decides, so streams from a renamed build still read. -1 when not a list of
    // one of the schema's classes.
    int ElementClassOfListTypeName(std::string_view listTypeName) const;

private:
    std::string libraryName_;
    std::vector<std::string> enums_;
    std::vector<NrbfClassDef> classes_;
    int rootClass_ = 0;
};

}  // namespace engine
