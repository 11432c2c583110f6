#include "game/pets/EggHatchedAnimEvent.h"

#include "game/pets/PetUnlockedSceneController.h"

namespace game {

void EggHatchedAnimEvent::OnAnimationTransitionEnded() {
    if (PetUnlockedSceneController* c = petUnlockedSceneController_.get()) c->ToggleTransitioning(false);
}

void EggHatchedAnimEvent::setPetUnlockedSceneController(PetUnlockedSceneController* c) {
    petUnlockedSceneController_.reset(c);
}

PetUnlockedSceneController* EggHatchedAnimEvent::petUnlockedSceneController() const {
    return petUnlockedSceneController_.get();
}

}  // namespace game
