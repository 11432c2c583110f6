// EnumNames<E>: the one name table of an enumeration whose values run 0, 1, 2, ... Each enum's
// header specialises `EnumTable<E>` with its names in value order; everything else (the name of a
// value, the value of a name, ToString) comes from here.
//
//   template <> struct EnumTable<PetTier> {
//       static constexpr std::string_view names[] = {"Common", "Rare", "Epic", "Legendary"};
//   };
//   EnumNames<PetTier>::Name(PetTier::Rare) == "Rare";   EnumNames<PetTier>::Find("Epic") == PetTier::Epic
#pragma once
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

template <class E>
struct EnumTable;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTable<E>::names; };

template <NamedEnum E>
struct EnumNames {
    static constexpr int32_t kCount = static_cast<int32_t>(std::size(EnumTable<E>::names));

    // The value's name; "" for a value outside the table.
    static constexpr std::string_view Name(E value) {
        const auto i = static_cast<int64_t>(value);
        return i >= 0 && i < kCount ? EnumTable<E>::names[i] : std::string_view{};
    }
    // The value of exactly that name, or none.
    static constexpr std::optional<E> Find(std::string_view name) {
        for (int32_t i = 0; i < kCount; ++i)
            if (EnumTable<E>::names[i] == name) return static_cast<E>(i);
        return std::nullopt;
    }
    // "Common, Rare, Epic or Legendary", for messages.
    static std::string List() {
        std::string out;
        for (int32_t i = 0; i < kCount; ++i) {
            if (i > 0) out += i + 1 == kCount ? " or " : ", ";
            out += EnumTable<E>::names[i];
        }
        return out;
    }
};

// The value's name, or its number for a value outside the table (a damaged save can hold one).
template <NamedEnum E>
std::string ToString(E value) {
    const std::string_view name = EnumNames<E>::Name(value);
    return name.empty() ? std::to_string(static_cast<int64_t>(value)) : std::string(name);
}

}  // namespace game
