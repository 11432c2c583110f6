// A small schema of the same shape as a save (a root with a list of records that carry an
// enumeration, a string and primitives) and a byte builder for hand-made fixtures.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfSchema.h"

namespace nrbf_test {

inline constexpr std::string_view kLib = "Sample, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kListName =
    "System.Collections.Generic.List`1[[Item, Sample, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]";

// Root { money: Single, items: List<Item>, count: Int32, flag: Boolean }
// Item { id: Int32, color: Color, name: String, on: Boolean }
struct SampleSchema {
    engine::NrbfSchema schema{std::string(kLib)};
    int color, root, item;
    SampleSchema() {
        using K = engine::NrbfMemberKind;
        color = schema.AddEnum("Color");
        root = schema.AddClass("Root");
        item = schema.AddClass("Item");
        schema.AddMember(root, "money", K::Single);
        schema.AddMember(root, "items", K::List, item);
        schema.AddMember(root, "count", K::Int32);
        schema.AddMember(root, "flag", K::Boolean);
        schema.AddMember(item, "id", K::Int32);
        schema.AddMember(item, "color", K::Enum, color);
        schema.AddMember(item, "name", K::String);
        schema.AddMember(item, "on", K::Boolean);
        schema.SetRootClass(root);
    }
};

struct Bytes {
    std::vector<uint8_t> b;
    Bytes& u8(uint8_t v) { b.push_back(v); return *this; }
    Bytes& i32(int32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
        return *this;
    }
    Bytes& f32(float v) {
        int32_t i;
        std::memcpy(&i, &v, 4);
        return i32(i);
    }
    // LengthPrefixedString with the 7-bit length.
    Bytes& str(std::string_view s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) { b.push_back(static_cast<uint8_t>(n | 0x80)); n >>= 7; }
        b.push_back(static_cast<uint8_t>(n));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& add(const Bytes& o) { b.insert(b.end(), o.b.begin(), o.b.end()); return *this; }
};

}  // namespace nrbf_test
