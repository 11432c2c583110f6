// CrystalBuilder: puts the crystals into the game scene from a CrystalsDef — the
// "CollectablesManager" with one template per kind (each its own faceted, glowing shape and colour
// on the Collectable layer), and a section's crystals grown at its spawn points.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/world/CollectableModel.h"
#include "game/world/CrystalContent.h"

namespace game {

class CollectablesManager;

struct CrystalBuilder {
    static CollectablesManager* BuildManager(engine::Transform* parent, const CrystalsDef& def);
    // The template of one kind: its root carries the CollectableController and the solid collider.
    static engine::Prefab CrystalPrefab(const CrystalKindDef& kind);
    // Grows one crystal of the section's kind at each spawn point, in order, as children of
    // `sectionRoot` (the point (x, z) taken from the section centre (0, centreZ)). Uses the base
    // definitions of CollectablesManager; none without a definition of the kind (logged).
    static std::vector<std::shared_ptr<CollectableModel>> GrowSection(engine::Transform* sectionRoot, int32_t sectionID,
                                                                      float centreZ, const CrystalSectionDef& section);
};

}  // namespace game
