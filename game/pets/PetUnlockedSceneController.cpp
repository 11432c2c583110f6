#include "game/pets/PetUnlockedSceneController.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuManager.h"

namespace game {

using namespace engine;

void PetUnlockedSceneController::PetUnlocked(std::shared_ptr<const PetModel> kind, ui::SpritePtr eggSprite,
                                             bool isNewPet, bool reactivateFuseUI) {
    if (isActive_) return;
    isActive_ = true;
    continueRequested_ = false;
    shownKind_ = std::move(kind);
    if (ui::Image* img = eggHatchingImg_.get()) img->setSprite(std::move(eggSprite));
    ToggleTransitioning(true);

    MenuManager::onFullScreenUIStateChanged.Invoke(true);

    gameObject()->SetActive(true);
    if (GameObject* indicator = newPetIndicatorHolder_.get()) indicator->SetActive(isNewPet);

    StartCoroutine(RevealRoutine(reactivateFuseUI));
}

void PetUnlockedSceneController::ToggleTransitioning(bool isTransitioning) {
    if (GameObject* go = eggTransitionHolder_.get()) go->SetActive(isTransitioning);
    if (GameObject* go = petUnlockedHolder_.get()) go->SetActive(!isTransitioning);
    if (GameObject* go = petInfoHolder_.get()) go->SetActive(!isTransitioning);
}

void PetUnlockedSceneController::OnContinueButtonCallback() {
    if (isActive_) continueRequested_ = true;
}

Routine PetUnlockedSceneController::RevealRoutine(bool reactivateFuseUI) {
    co_await WaitWhile([this] { return isTransitioning(); });
    co_await WaitWhile([this] { return !continueRequested_; });

    RemoveShownPet();
    MenuManager::onFullScreenUIStateChanged.Invoke(false);
    (void)reactivateFuseUI;
    shownKind_.reset();
    continueRequested_ = false;
    // Closed only now that everything of this reveal is gone; hiding the root ends this routine.
    isActive_ = false;
    gameObject()->SetActive(false);
}

void PetUnlockedSceneController::OnDisable() {
    if (!isActive_) return;
    RemoveShownPet();
    shownKind_.reset();
    continueRequested_ = false;
    isActive_ = false;
    MenuManager::onFullScreenUIStateChanged.Invoke(false);
}

void PetUnlockedSceneController::RemoveShownPet() {
    if (GameObject* pet = shownPet_.get()) Object::Destroy(pet);
    shownPet_.reset();
}

bool PetUnlockedSceneController::isTransitioning() const {
    GameObject* go = eggTransitionHolder_.get();
    return go && go->activeSelf();
}

void PetUnlockedSceneController::setPetSpawnPointTr(Transform* t) { petSpawnPointTr_.reset(t); }
void PetUnlockedSceneController::setEggHatchingImg(ui::Image* img) { eggHatchingImg_.reset(img); }
void PetUnlockedSceneController::setPetNameTMP(ui::Text* label) { petNameTMP_.reset(label); }
void PetUnlockedSceneController::setPetTierTMP(ui::Text* label) { petTierTMP_.reset(label); }
Transform* PetUnlockedSceneController::petSpawnPointTr() const { return petSpawnPointTr_.get(); }
ui::Image* PetUnlockedSceneController::eggHatchingImg() const { return eggHatchingImg_.get(); }
ui::Text* PetUnlockedSceneController::petNameTMP() const { return petNameTMP_.get(); }
ui::Text* PetUnlockedSceneController::petTierTMP() const { return petTierTMP_.get(); }

}  // namespace game
