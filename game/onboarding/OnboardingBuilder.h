// OnboardingBuilder: the onboarding canvas from content/ui/onboarding.json — the backdrop with the
// tap mask's hole, the guidance panel (tap mask, guidance text, its animator) and the hand pointer —
// on a canvas of its own over the interface (under the pet reveal), bound to an OnboardingManager.
//
//   LayoutReader::Check(file, styles, OnboardingBuilder::Needs());          // the content check
//   OnboardingManager* guide = OnboardingBuilder::Build(styles, pathLine);  // the game scene
#pragma once
#include "game/ui/widgets/LayoutReader.h"

namespace game {

class OnboardingManager;
class PlayerNavMeshPathController;

struct OnboardingBuilder {
    // Over the interface and the storage screen, under the reveal (which the player must close).
    static constexpr int kSortingOrder = 900;

    static LayoutNeeds Needs();
    // The manager on an object of its own (its routines must not stop while the canvas is hidden),
    // wired to the canvas and the path line; the canvas is hidden until guidance begins. A missing
    // element is reported against the layout; the manager is returned even then.
    static OnboardingManager* Build(const LayoutStyles& styles, PlayerNavMeshPathController* pathLine);
};

}  // namespace game
