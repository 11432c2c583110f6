// WorldContent: the designers' world (content/world.json) as a plain WorldDef — the sections along
// z with their sizes, colours and pet targets, the doors between them, the walls, the props and the
// ground tiles — checked on load.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace game {

class ContentNode;

struct SectionDef {
    std::string name;
    float length = 36.0f;
    float width = 30.0f;
    engine::Color ground = engine::Color::Hex(0x8fd16a);
    engine::Color edge = engine::Color::Hex(0x5fa84a);
    engine::Color accent = engine::Color::Hex(0xffd76a);
    int32_t petUnlockTarget = 0;  // pet kinds to discover before its door opens; 0 or less: open
};

// The door at the entrance of every section after the first: a gap in the gate wall, shut by a
// glowing barrier that carries the target number until the section opens.
struct DoorDef {
    float width = 5.0f;  // the opening, world units
    engine::Color frame = engine::Color::Hex(0x8a6a4a);
    engine::Color barrier = engine::Color::Hex(0xff6f91);
    engine::Color glow = engine::Color::Hex(0x7a1f3a);
    engine::Color label = engine::Color::Hex(0xffffff);
    float labelSize = 96.0f;  // canvas units
    std::string caption = "KINDS";  // under the number, saying what it counts (kinds found, as on the HUD)
    float captionSize = 40.0f;
};

struct WorldDef {
    static constexpr int kMaxSections = 64;
    static constexpr int kMaxPropsPerSection = 200;

    std::vector<SectionDef> sections;  // never empty once read: one default section stands in
    float startZ = -8.0f;
    float wallHeight = 1.2f;
    float killHeight = -10.0f;  // below the ground: a body under it has fallen out of the world
    int propsPerSection = 9;
    float tileSize = 3.0f;
    DoorDef door;
};

struct WorldContent {
    static WorldDef Read(const ContentNode& world);
};

}  // namespace game
