#include "game/characters/PetWhispererController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/TextResources.h"

namespace game {

SectionController* PetWhispererController::currentSectionController() const {
    return currentSectionRef_ ? currentSectionController_ : nullptr;
}

void PetWhispererController::Keep(SectionController* section) {
    currentSectionController_ = section;
    currentSectionRef_.reset();
}

SectionController* PetWhispererController::GetCurrentSection() { return currentSectionController(); }

void PetWhispererController::CheckForSectionChange() { onSectionChanged.Invoke(currentSectionController()); }

void PetWhispererController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != TextResources::LAYER_SECTION_DOOR) return;
    Invoke("CheckForSectionChange", &PetWhispererController::CheckForSectionChange, kSectionCheckDelay);
}

void PetWhispererController::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->layer() != TextResources::LAYER_SECTION_DOOR) return;
    CheckForSectionChange();
}

}  // namespace game
