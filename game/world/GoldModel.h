// GoldModel: one kind of gold pickup (a base definition, holding the template) or one pooled pickup
// (holding its copy and the copy's controller).
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/world/GoldType.h"

namespace game {

class DroppedGoldController;

struct GoldModel {
    int32_t goldID = 0;  // pooled pickup: a running number, unique within the run
    GoldType goldType = GoldType::Coin;
    // Base definition: the template to copy (its root carries a DroppedGoldController).
    std::shared_ptr<const engine::Prefab> prefab;
    engine::Ref<engine::GameObject> obj;  // pooled pickup: its copy
    float goldValue = 1.0f;               // money added when collected
    engine::Ref<DroppedGoldController> droppedGoldController;
};

}  // namespace game
