/*
 * Relays one named animator event to the reveal controller, with a haptic on the way. The
 * subscription lasts from enable to disable, and the animator it was made on is remembered in
 * between so that the same one is unsubscribed.
 */
#include "game/pets/EggHatchedAnimEvent.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/art/GameAnimators.h"
#include "game/pets/PetUnlockedSceneController.h"
#include "game/ui/HapticsManager.h"

namespace game {

void EggHatchedAnimEvent::OnEnable() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    listenedTo_.reset(animator);
    animator->onStateEvent.Add(this, [this](const engine::AnimatorEvent& e) {
        // The animator's other state events come through this listener too, so the name has to be
        // checked.
        if (e.name == GameAnimators::kHatchEndEvent) OnAnimationTransitionEnded();
    });
}

void EggHatchedAnimEvent::OnDisable() {
    if (engine::Animator* animator = listenedTo_.get()) animator->onStateEvent.Remove(this);
    listenedTo_.reset();
}

void EggHatchedAnimEvent::OnAnimationTransitionEnded() {
    // Played before the controller is looked up, so the haptic does not depend on one being set.
    HapticsManager::PlayEvent(SoundEvent::Hatch);  // the shell bursts open
    if (PetUnlockedSceneController* c = petUnlockedSceneController_.get()) c->ToggleTransitioning(false);
}

void EggHatchedAnimEvent::setPetUnlockedSceneController(PetUnlockedSceneController* c) {
    petUnlockedSceneController_.reset(c);
}

PetUnlockedSceneController* EggHatchedAnimEvent::petUnlockedSceneController() const {
    return petUnlockedSceneController_.get();
}

}  // namespace game
