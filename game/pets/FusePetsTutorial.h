// FusePetsTutorial: the one-time guide through the first fuse, started by the hatch after which five
// pets of one tier are owned. It waits until the storage screen, any reveal and any other guidance
// are gone, then hands the guide a sequence: the designer's steps into the fuse view, one "select"
// step per pet cell of the fusable tier (at most five) and the fuse button. A completed fuse ends the
// sequence wherever it stands (PetManager's fuse), so a lost step report cannot hold it up.
//
// Wiring: the pets feature builds it with the content's steps and texts and fills
// PetManager::fusePetsTutorial; `busy` tells whether another tutorial is still guiding the player.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/onboarding/OnboardingFocusPoint.h"
#include "game/pets/TutorialContent.h"

namespace game {

class OnboardingManager;
class PetCanvasController;
class PetManager;

class FusePetsTutorial {
public:
    static constexpr const char* kTotalStepsLog = "[TUTORIAL] FUSE PETS TOTAL STEPS: ";

    FusePetsTutorial(std::vector<FuseStepDef> designerSteps, std::string selectPet, std::string fusePets,
                     std::function<bool()> busy = {})
        : designerSteps_(std::move(designerSteps)), selectPet_(std::move(selectPet)), fusePets_(std::move(fusePets)),
          busy_(std::move(busy)) {}

    // PetManager::fusePetsTutorial.
    engine::Routine Run(PetManager& pets);

    // The sequence handed to the guide: the designer steps whose control exists (looked up by
    // object name, switched on or not), one step per cell up to five, then the fuse button.
    std::vector<OnboardingFocusPoint> BuildSteps(const std::vector<engine::Transform*>& cells,
                                                 engine::Transform* fuseButton) const;

private:
    bool Busy(const PetManager& pets, const PetCanvasController* canvas, const OnboardingManager* guide) const;

    std::vector<FuseStepDef> designerSteps_;
    std::string selectPet_, fusePets_;
    std::function<bool()> busy_;
};

}  // namespace game
