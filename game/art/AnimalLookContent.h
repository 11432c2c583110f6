// AnimalLookContent: a pet kind's "look" object in the designers' data, read into an AnimalLookDef —
// the body shape, fur and belly colours, ears, tail, size and the grand extras — every key checked.
//
//   "look": { "body": "chubby", "fur": "#c98a4b", "belly": "#f6e3c4", "ears": "Round",
//             "tail": "Stub", "size": 1.1, "extras": ["glow", "crown"] }
//
// Every key is optional (an absent one keeps the default below). Ears and tails take the EarStyle /
// TailStyle names ("Pointy" or "pointy"); body shapes and extras are lower case. Problems go to the
// file's ContentProblems with their key path; unknown keys are named by the file's own check.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/MeshFactory.h"
#include "game/core/EnumNames.h"

namespace game {

class ContentNode;

enum class AnimalBodyShape : uint8_t { Round, Long, Chubby, Slim, Tall };

// Grand additions, shown by higher tiers. A look holds a set of them.
enum class AnimalExtra : uint8_t { Glow, Crown, Wings, Horn, Halo, Spots };
inline constexpr int kAnimalExtraCount = 6;

struct AnimalLookDef {
    AnimalBodyShape body = AnimalBodyShape::Round;
    engine::Color fur = engine::Color::Hex(0xd9a066);
    engine::Color belly = engine::Color::Hex(0xf7ead2);
    engine::EarStyle ears = engine::EarStyle::Pointy;
    engine::TailStyle tail = engine::TailStyle::Fluffy;
    float size = 1.0f;      // 0.5 .. 2, uniform scale of the whole animal
    uint8_t extras = 0;     // bit (1 << AnimalExtra)

    bool Has(AnimalExtra e) const { return (extras >> static_cast<int>(e)) & 1u; }
    void Add(AnimalExtra e) { extras = static_cast<uint8_t>(extras | (1u << static_cast<int>(e))); }
};

struct AnimalLookContent {
    static constexpr float kMinSize = 0.5f, kMaxSize = 2.0f;
    // `look` is the look object itself; an absent node gives the default look.
    static AnimalLookDef Read(const ContentNode& look);
};

template <>
struct EnumTable<AnimalBodyShape> {
    static constexpr std::string_view names[] = {"round", "long", "chubby", "slim", "tall"};
};
template <>
struct EnumTable<AnimalExtra> {
    static constexpr std::string_view names[] = {"glow", "crown", "wings", "horn", "halo", "spots"};
};
template <>
struct EnumTable<engine::EarStyle> {
    static constexpr std::string_view names[] = {"Pointy", "Round", "Floppy", "Long", "Tiny"};
};
template <>
struct EnumTable<engine::TailStyle> {
    static constexpr std::string_view names[] = {"Fluffy", "Thin", "Curl", "Stub", "Plume"};
};

}  // namespace game
