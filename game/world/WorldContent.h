// WorldContent: the designers' world (content/world.json) as a plain WorldDef — the sections along
// z with their sizes and colours, the walls, the props and the ground tiles — checked on load.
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
};

struct WorldContent {
    static WorldDef Read(const ContentNode& world);
};

}  // namespace game
