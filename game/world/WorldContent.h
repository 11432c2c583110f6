// WorldContent: the designers' world (content/world.json) as a plain WorldDef — the sections along
// z with their sizes, colours, sky and pet targets, the doors between them, the walls, the props
// inside the walls and the scenery beyond them, the ground tiles and the haze — checked on load.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "game/core/EnumNames.h"

namespace game {

class ContentNode;

// What a section is dressed with. Inside the walls trees, pines, cacti and rocks are solid; the rest
// is only seen. Hills and fences are for the land beyond the walls.
enum class PropKind : uint8_t { Tree, Pine, Rock, Flowers, Bush, Mushroom, Cactus, Fence, Crystals, Hill };

template <>
struct EnumTable<PropKind> {
    static constexpr std::string_view names[] = {"Tree",     "Pine",   "Rock",  "Flowers",  "Bush",
                                                 "Mushroom", "Cactus", "Fence", "Crystals", "Hill"};
};

struct SectionDef {
    std::string name;
    float length = 36.0f;
    float width = 30.0f;
    engine::Color ground = engine::Color::Hex(0x8fd16a);
    engine::Color edge = engine::Color::Hex(0x5fa84a);
    engine::Color accent = engine::Color::Hex(0xffd76a);
    int32_t petUnlockTarget = 0;  // pet kinds to discover before its door opens; 0 or less: open
    // The sky over the section, top of the view and horizon; the haze takes the horizon colour.
    engine::Color skyTop = engine::Color::Hex(0x6ec6f5);
    engine::Color skyHorizon = engine::Color::Hex(0xd9f1ff);
    engine::Color outside = engine::Color::Hex(0x6fb552);  // the land beyond the walls
    engine::Color hills = engine::Color::Hex(0x63a84c);
    // Drawn in turn (a kind listed twice comes twice as often); never empty once read.
    std::vector<PropKind> props{PropKind::Tree, PropKind::Pine, PropKind::Rock, PropKind::Flowers};
    std::vector<PropKind> scenery{PropKind::Hill, PropKind::Tree, PropKind::Pine, PropKind::Rock};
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
    static constexpr int kMaxKindsListed = 32;

    std::vector<SectionDef> sections;  // never empty once read: one default section stands in
    float startZ = -8.0f;
    float wallHeight = 1.2f;
    float killHeight = -10.0f;  // below the ground: a body under it has fallen out of the world
    int propsPerSection = 9;
    // Little grass tufts and pebbles strewn over each section's open ground (seen only, no bodies).
    int tuftsPerSection = 0;
    float tileSize = 3.0f;
    // Beyond the walls: pieces of scenery per section and side, and how far the land reaches.
    int sceneryPerSide = 18;
    float sceneryDepth = 160.0f;
    // Distance haze from the camera (start, end), and the stretch of z over which one section's sky
    // turns into the next one's, centred on their gate.
    float fogStart = 26.0f, fogEnd = 100.0f;
    float skyBlend = 16.0f;
    // Room beyond the player's width that props leave wherever the player could walk between them
    // and anything else solid.
    float propClearance = 0.3f;
    DoorDef door;
};

struct WorldContent {
    static WorldDef Read(const ContentNode& world);
};

}  // namespace game
