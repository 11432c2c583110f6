/*
 * Passes white, whatever the kind, with the object and its own system list to the shared tint
 * helper.
 */
#include "game/effects/EquipedItemFXController.h"

#include "game/effects/ParticleTint.h"

namespace game {

void EquipedItemFXController::InitFX(int32_t /*mergeableType*/) { SetParticleColors(engine::Color::white()); }

void EquipedItemFXController::SetParticleColors(engine::Color color) {
    detail::SetParticleColors(*gameObject(), particleSystems_, color);
}

}  // namespace game
