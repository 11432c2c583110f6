/*
 * Mirrors the component's enabled state into the manager, using the transform as the key for both
 * registering and unregistering. The sprites and colour are passed on enabling, so later changes
 * wait for the next switch.
 */
#include "game/markers/OffscreenMarkerGOTracer.h"

#include "game/markers/OffscreenMarkersUIManager.h"

namespace game {

void OffscreenMarkerGOTracer::OnEnable() {
    if (!offscreenMarkersUIManager_) offscreenMarkersUIManager_.reset(OffscreenMarkersUIManager::instance());
    if (OffscreenMarkersUIManager* m = offscreenMarkersUIManager_.get())
        m->RegisterTarget(transform(), _iconSprite, _arrowSprite, _arrowColor);
}

void OffscreenMarkerGOTracer::OnDisable() {
    if (OffscreenMarkersUIManager* m = offscreenMarkersUIManager_.get()) m->Unregister(transform());
}

OffscreenMarkersUIManager* OffscreenMarkerGOTracer::offscreenMarkersUIManager() const {
    return offscreenMarkersUIManager_.get();
}

}  // namespace game
