// EggHatchedAnimEvent: sits on the object that plays the reveal's hatching animation and passes the
// animation's end on to the reveal, which then shows the pet.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PetUnlockedSceneController;

class EggHatchedAnimEvent : public engine::Component {
public:
    // Raised at the end of the hatching animation: ends the reveal's transition (nothing without a
    // reveal set).
    void OnAnimationTransitionEnded();

    void setPetUnlockedSceneController(PetUnlockedSceneController* c);
    PetUnlockedSceneController* petUnlockedSceneController() const;

private:
    engine::Ref<PetUnlockedSceneController> petUnlockedSceneController_;
};

}  // namespace game
