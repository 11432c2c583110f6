// EggHatchedAnimEvent: sits on the object that plays the reveal's hatching animation and passes the
// animation's end on to the reveal, which then shows the pet. While enabled it listens to the
// Animator on its own object for the hatch's end event (GameAnimators::kHatchEndEvent).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class PetUnlockedSceneController;

class EggHatchedAnimEvent : public engine::Component {
public:
    // Raised at the end of the hatching animation: ends the reveal's transition (nothing without a
    // reveal set).
    void OnAnimationTransitionEnded();

    void OnEnable() override;
    void OnDisable() override;

    void setPetUnlockedSceneController(PetUnlockedSceneController* c);
    PetUnlockedSceneController* petUnlockedSceneController() const;

private:
    engine::Ref<PetUnlockedSceneController> petUnlockedSceneController_;
    engine::Ref<engine::Animator> listenedTo_;
};

}  // namespace game
