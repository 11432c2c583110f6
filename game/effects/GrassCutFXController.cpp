/*
 * Hands the requested colour, with the object and its own system list, to the shared tint helper.
 */
#include "game/effects/GrassCutFXController.h"

#include "game/effects/ParticleTint.h"

namespace game {

void GrassCutFXController::InitFX(engine::Color targetColor) { SetParticleColors(targetColor); }

void GrassCutFXController::SetParticleColors(engine::Color color) {
    detail::SetParticleColors(*gameObject(), particleSystems_, color);
}

}  // namespace game
