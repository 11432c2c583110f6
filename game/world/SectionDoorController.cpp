/*
 * Keeps a doorway in step with the isUnlocked flag of the model it shares with its section.
 * InitSectionDoor shows the present state and subscribes only if the door is closed;
 * OnNewPetUnlocked later sets the flag, ends the subscription and shows the open state.
 * petManager_ and listening_ change together, so the handler is added once at most and removed
 * from the same roster it was added to.
 */
#include "game/world/SectionDoorController.h"

#include <string>

#include "engine/nav/NavMesh.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/WorldText.h"
#include "game/core/TextResources.h"
#include "game/pets/PetManager.h"
#include "game/session/SessionManager.h"
#include "game/world/SectionController.h"

namespace game {

void SectionDoorController::setUnlockTargetTMP(engine::ui::WorldText* label) { unlockTargetTMP_ = label; }

void SectionDoorController::ShowState(bool open) {
    if (engine::GameObject* locked = lockedHolder_.get()) locked->SetActive(!open);
    if (engine::GameObject* passage = unlockedTriggerHolder_.get()) passage->SetActive(open);
    if (navMeshArea_ > 0) engine::NavMesh::SetAreaEnabled(navMeshArea_, open);
}

void SectionDoorController::InitSectionDoor(std::shared_ptr<SectionModel> _sectionModel) {
    currentSectionModel_ = std::move(_sectionModel);
    // Without a model this is false, so the barrier is shown and the method returns before
    // subscribing.
    const bool open = IsSectionUnlocked();
    ShowState(open);
    if (open || !currentSectionModel_) return;
    if (currentSectionModel_->petUnlockTarget > 0)
        if (engine::ui::WorldText* label = unlockTargetTMP_.get())
            label->setText(std::to_string(currentSectionModel_->petUnlockTarget));
    Subscribe();
}

void SectionDoorController::OnNewPetUnlocked(int32_t _count) {
    if (!currentSectionModel_ || _count < currentSectionModel_->petUnlockTarget) return;
    currentSectionModel_->isUnlocked = true;
    // Ending the subscription here keeps later pet notices from running the opening steps again.
    Unsubscribe();
    ShowState(true);

    const int32_t sectionID = currentSectionModel_->sectionID;
    const int32_t started = engine::PlayerPrefs::GetInt(TextResources::KEY_BIOME_START_ID, -1);
    // The stored ID only ever rises here. With 1 stored, opening section 2 logs 1 as completed,
    // stores 2 and logs it as started; if section 1's door opened after that, it would still open
    // but report nothing.
    if (started >= sectionID) return;
    SessionManager* session = SessionManager::instance();
    // Nothing reported started yet (no first-run welcome on this device): there is no section to
    // report finished, and "biome_-1" would be a section that does not exist.
    if (session && started >= 0) session->LogBiomeCompleted(started);
    engine::PlayerPrefs::SetInt(TextResources::KEY_BIOME_START_ID, sectionID);
    if (session) session->LogBiomeStarted(sectionID);
}

SectionController* SectionDoorController::GetSectionController() const {
    return currentSectionModel_ ? currentSectionModel_->sectionController.get() : nullptr;
}

void SectionDoorController::Subscribe() {
    PetManager* pets = PetManager::instance();
    if (!pets || listening_) return;
    pets->onNewPetUnlocked.Add(this, [this](int32_t count) { OnNewPetUnlocked(count); });
    petManager_ = pets;
    listening_ = true;
}

void SectionDoorController::Unsubscribe() {
    // The roster may already be gone when the scene is torn down.
    if (PetManager* pets = petManager_.get()) pets->onNewPetUnlocked.Remove(this);
    petManager_ = nullptr;
    listening_ = false;
}

void SectionDoorController::OnDestroy() { Unsubscribe(); }

}  // namespace game
