// SectionBuilder: turns the laid-out world into its sections — the "SectionsManager" with every
// section's root, length and pet target, a SectionController on each root with its crystal kind and
// spawn points (content/crystals.json), and a SectionDoorController on each door the world built.
#pragma once
#include "engine/core/Transform.h"
#include "game/world/CrystalContent.h"
#include "game/world/WorldBuilder.h"

namespace game {

class SectionsManager;

struct SectionBuilder {
    // Each spawn point is a "CrystalSpot" under its section's root with a navmesh obstacle the size
    // of the crystal's core, so paths lead around the crystals (build before the navmesh bake).
    // Sections that crystals.json does not list grow nothing; extra listed sections are reported.
    static SectionsManager* Build(engine::Transform* parent, const WorldLayout& world, const CrystalsDef& crystals);
};

}  // namespace game
