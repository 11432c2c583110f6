// CollectableModel: one crystal kind (a base definition, holding the template) or one grown crystal
// (its copy and controller). A grown crystal's record is shared: the section's list, the crystal's
// controller and the pet that targets it all see the same one.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/world/CollectableType.h"

namespace game {

class CollectableController;

struct CollectableModel {
    int32_t collectableID = 0;  // grown crystal: the index of its spawn point in the section
    CollectableType collectableType = CollectableType::GoldCrystal;
    std::shared_ptr<const engine::Prefab> prefab;  // base definition: the template to copy
    engine::Ref<engine::GameObject> obj;           // grown crystal: its copy
    engine::Ref<CollectableController> collectableController;
    int32_t baseHP = 100;
    bool canRespawn = true;  // kept for the designers; a broken crystal always grows back
    float respawnTime = 3.0f;
    bool isTargeted = false;  // a pet has chosen this crystal
};

}  // namespace game
