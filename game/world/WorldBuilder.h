// WorldBuilder: lays out the world's sections along z from content/world.json — the ground, side
// walls, the gate between two sections with its door, each section's props, and the land with its
// scenery beyond the walls and both ends — as scene geometry, plus the sky that follows the view
// from section to section. A section's root stands at its centre; its things are placed relative to it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/WorldText.h"
#include "game/core/TextResources.h"
#include "game/world/WorldContent.h"

namespace game {

class SectionSkyController;

// The door into a section, in the gate wall at the section's near end (z = zMin). Its parts are
// switched by the section's door: `locked` (the barrier with its solid body "DoorBody" and the target
// label) while the section is closed, `unlocked` (the arch and the trigger "DoorTrigger" on the
// section-door layer) once it is open. The doorway is navmesh area `navArea`.
struct DoorLayout {
    engine::GameObject* root = nullptr;
    engine::GameObject* locked = nullptr;
    engine::GameObject* unlocked = nullptr;
    engine::ui::WorldText* label = nullptr;
    int32_t navArea = 0;
    float width = 0;
};

struct SectionLayout {
    std::string name;
    float zMin = 0, zMax = 0;   // world z range
    float halfWidth = 15;       // x range is -halfWidth..halfWidth
    engine::Color ground, edge, accent;
    engine::Color skyTop, skyHorizon;
    engine::Transform* root = nullptr;  // at (0, 0, centre z)
    int32_t petUnlockTarget = 0;
    DoorLayout door;                    // none (root null) for the first section
};

struct WorldLayout {
    std::vector<SectionLayout> sections;
    float wallHeight = 1.2f;
    // A body below this world y has fallen out (FallRecoveryController puts it back).
    float killHeight = -10.0f;
    // The haze (distance from the camera) and the stretch of z over which skies blend at a gate.
    float fogStart = 26.0f, fogEnd = 100.0f, skyBlend = 16.0f;
    SectionSkyController* sky = nullptr;  // on the world's root; null for a world without sections
    // Index of the section containing world z (clamped to the first/last).
    int SectionAt(float z) const;
};

// What a section's props keep clear of. A spot is a circle in section space (x, and z from the
// section's centre): a crystal at its fully grown size, the egg platform, a shop pad, an egg. A solid
// prop leaves at least `passage` between its body and a `solid` spot, the walls, the gates and the
// other solid props (or touches them: no pinch the player could be led into and caught in); no prop
// stands on any spot.
struct KeepClearSpot {
    int32_t section = 0;
    float x = 0, z = 0, radius = 0;
    bool solid = false;
};

struct PropClearance {
    float passage = 1.2f;  // the player's width and a little room
    std::vector<KeepClearSpot> spots;
};

struct WorldBuilder {
    // The layers of the solid boxes: the floor, and what stands on it (walls, end walls, trees, rocks).
    static constexpr int32_t kFloorLayer = TextResources::LAYER_GROUND;
    static constexpr int32_t kSolidLayer = TextResources::LAYER_AMBIENT;

    // Builds the ground, walls, gates, doors, props and scenery under `parent`, adds the sky
    // controller to it, and returns where each section lies. Solid bodies are named "Floor",
    // "WallBody", "EndWallBody", "GateBody", "DoorBody", "TreeBody", "PineBody", "CactusBody" and
    // "RockBody"; all but the doors' are navmesh sources. Scenery beyond the walls has no bodies. The door of
    // section i is navmesh area i; the doors start closed (locked shown, area switched off) until
    // their section's door controller says otherwise.
    // Load the layer collision matrix first: a solid layer that does not collide with the player and
    // the pets is reported as an error (they would walk through it and fall out of the world).
    // Props move along their wall (or out of the way) to keep `clearance`; one with no room is left out.
    static WorldLayout Build(engine::Transform* parent, const WorldDef& def, const PropClearance& clearance = {});
    // The same from content/world.json, its problems logged (tests, tools).
    static WorldLayout Build(engine::Transform* parent);

    // Whether bodies on `layer` stop the player and the pets under the current collision matrix.
    static bool StopsCharacters(int32_t layer);
};

}  // namespace game
