/*
 * Looks up the section at the leader's position and passes it to the pets. Door contacts, delayed
 * on entry and immediate on exit, lead to CheckForSectionChange, which keeps the result before
 * raising the event, so a listener that reads the current section gets the new one.
 */
#include "game/characters/PetWhispererController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/TextResources.h"
#include "game/world/SectionController.h"
#include "game/world/SectionsManager.h"

namespace game {

SectionController* PetWhispererController::currentSectionController() const {
    return currentSectionRef_ ? currentSectionController_ : nullptr;
}

void PetWhispererController::Keep(SectionController* section) {
    currentSectionController_ = section;
    currentSectionRef_.reset(section);
}

SectionController* PetWhispererController::GetCurrentSection() {
    // A section already kept is returned without a new lookup, and a lookup made here does not
    // raise onSectionChanged.
    if (!currentSectionController())
        if (const SectionsManager* sections = SectionsManager::instance())
            Keep(sections->GetCurrentSectionByPosition(transform()->position()));
    return currentSectionController();
}

void PetWhispererController::CheckForSectionChange() {
    const SectionsManager* sections = SectionsManager::instance();
    Keep(sections ? sections->GetCurrentSectionByPosition(transform()->position()) : nullptr);
    onSectionChanged.Invoke(currentSectionController());
}

void PetWhispererController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != TextResources::LAYER_SECTION_DOOR) return;
    // The lookup goes by position, and at first contact the player has barely reached the passage,
    // hence the delay.
    Invoke("CheckForSectionChange", &PetWhispererController::CheckForSectionChange, kSectionCheckDelay);
}

// Also on the way out: a player who stood in the passage past the delayed check and then walked on
// into the next section is followed too.
void PetWhispererController::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->layer() != TextResources::LAYER_SECTION_DOOR) return;
    CheckForSectionChange();
}

}  // namespace game
