// EffectModel: one template of the effect pool, or one pooled copy of it.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/effects/EffectType.h"

namespace game {

struct EffectModel {
    EffectType effectType = EffectType::Confetti;
    // In a pool, the copy. In the template list, an optional scene object that stands for the
    // template (copies are made by `build`, never cloned from it).
    engine::Ref<engine::GameObject> obj;
    // In a pool, the copy's first game script (the pool hands text, amounts and colours to it).
    engine::Ref<engine::Component> effectController;
    // Templates only: the template the pool's copies are made from (engine::Instantiate). Its builder
    // fills a fresh, switched-off root with the effect's components and children; an empty name
    // names the copies after the effect type.
    engine::Prefab prefab;
};

}  // namespace game
