// WorldBuilder: lays out the world's sections along z from content/world.json — ground slabs,
// side walls, gates between sections and decorative props — as static scene geometry.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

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
    // Index of the section containing world z (clamped to the first/last).
    int SectionAt(float z) const;
};

struct WorldBuilder {
    // Builds the ground, walls and props under `parent` and returns where each section lies.
    static WorldLayout Build(engine::Transform* parent);
};

}  // namespace game
