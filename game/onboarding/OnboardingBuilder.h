// OnboardingBuilder: the onboarding canvas from content/ui/onboarding.json — the backdrop with the
// tap mask's hole, the guidance panel (tap mask, guidance text, its animator) and the hand pointer —
// on a canvas of its own over the interface (under the pet reveal), bound to an OnboardingManager;
// and the step-by-step tutorial's canvas (content/ui/stepbystep.json) bound to its manager.
//
//   LayoutReader::Check(file, styles, OnboardingBuilder::Needs());          // the content check
//   OnboardingManager* guide = OnboardingBuilder::Build(styles, pathLine);  // the game scene
#pragma once
#include "game/ui/widgets/LayoutReader.h"

namespace game {

class OnboardingManager;
class OnboardingStepByStepManager;
class PlayerNavMeshPathController;

struct OnboardingBuilder {
    // Over the interface and the storage screen, under the reveal (which the player must close).
    static constexpr int kSortingOrder = 900;

    static LayoutNeeds Needs();
    // The manager on an object of its own (its routines must not stop while the canvas is hidden),
    // wired to the canvas and the path line; the canvas is hidden until guidance begins. A missing
    // element is reported against the layout; the manager is returned even then.
    static OnboardingManager* Build(const LayoutStyles& styles, PlayerNavMeshPathController* pathLine);

    // The step-by-step tutorial's canvas (content/ui/stepbystep.json), under the guide's, and its
    // manager on an object of its own, wired and not started.
    static constexpr int kStepByStepSortingOrder = 800;
    static LayoutNeeds StepByStepNeeds();
    static OnboardingStepByStepManager* BuildStepByStep(const LayoutStyles& styles);
};

}  // namespace game
