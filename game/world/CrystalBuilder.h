// CrystalBuilder: the crystal kinds from a CrystalsDef — the "CollectablesManager" with one template
// per kind, each its own faceted, glowing shape and colour on the Collectable layer. The sections grow
// their crystals from these templates (SectionController::SpawnCollectables).
#pragma once
#include <cstdint>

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
    // The width of a kind's collider at scale 1 (a crystal grows at 1 to 1.5 times that).
    static float Footprint(const CrystalKindDef& kind);
};

}  // namespace game
