// WorldBuilder: lays out the world's sections along z from content/world.json — ground slabs,
// side walls, gates between sections and decorative props — as static scene geometry.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "game/core/TextResources.h"
#include "game/world/WorldContent.h"

namespace game {

struct SectionLayout {
    std::string name;
    float zMin = 0, zMax = 0;   // world z range
    float halfWidth = 15;       // x range is -halfWidth..halfWidth
    engine::Color ground, edge, accent;
    engine::Transform* root = nullptr;
};

struct WorldLayout {
    std::vector<SectionLayout> sections;
    float wallHeight = 1.2f;
    // A body below this world y has fallen out (FallRecoveryController puts it back).
    float killHeight = -10.0f;
    // Index of the section containing world z (clamped to the first/last).
    int SectionAt(float z) const;
};

struct WorldBuilder {
    // The layers of the solid boxes: the floor, and what stands on it (walls, end walls, trees, rocks).
    static constexpr int32_t kFloorLayer = TextResources::LAYER_GROUND;
    static constexpr int32_t kSolidLayer = TextResources::LAYER_AMBIENT;

    // Builds the ground, walls and props under `parent` and returns where each section lies. Solid
    // bodies are named "Floor", "WallBody", "EndWallBody", "TreeBody", "PineBody" and "RockBody".
    // Load the layer collision matrix first: a solid layer that does not collide with the player and
    // the pets is reported as an error (they would walk through it and fall out of the world).
    static WorldLayout Build(engine::Transform* parent, const WorldDef& def);
    // The same from content/world.json, its problems logged (tests, tools).
    static WorldLayout Build(engine::Transform* parent);

    // Whether bodies on `layer` stop the player and the pets under the current collision matrix.
    static bool StopsCharacters(int32_t layer);
};

}  // namespace game
