/*
 * Runs one pet reveal from the hatching egg to its close. PetUnlocked stores the kind, shows the
 * transition and starts RevealRoutine, which readies the pet through ShowKind and then waits
 * twice: for the hatching to end and for the continue request. The animation event and the button
 * never advance the routine directly; they change state that it polls. Cleaning up has two paths,
 * the routine's own end and OnDisable when something else hides the root, and isActive_ decides
 * which of them does the work.
 */
#include "game/pets/PetUnlockedSceneController.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/BasePetController.h"
#include "game/pets/PetModel.h"
#include "game/pets/PetScreens.h"
#include "game/ui/MenuManager.h"
#include "game/ui/TierMarks.h"

namespace game {

using namespace engine;

namespace {

// The copy on the stage is only shown: it must not walk onto the navmesh, hunt, or fall.
void MakeDisplayOnly(GameObject& copy) {
    // The searches pass true to take in switched-off objects, which matters because the copy is
    // made under a hidden stage.
    std::vector<NavMeshAgent*> agents;
    copy.GetComponentsInChildren(agents, true);
    for (NavMeshAgent* a : agents) a->setEnabled(false);
    std::vector<BasePetController*> pets;
    copy.GetComponentsInChildren(pets, true);
    for (BasePetController* p : pets) p->setEnabled(false);
    std::vector<Rigidbody*> bodies;
    copy.GetComponentsInChildren(bodies, true);
    for (Rigidbody* b : bodies) b->setIsKinematic(true);
}

}  // namespace

std::string PetUnlockedSceneController::TierTitle(PetTier tier) {
    std::string name(EnumNames<PetTier>::Name(tier));
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // Letters are changed byte by byte, so Common becomes COMMON.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The order matters: isActive_ is set first so that a request made during the steps below is
// dropped, the kind is stored before the world stage is shown because the stage reads its tier on
// enabling, and the routine starts last, once the root it runs on is active.
void PetUnlockedSceneController::PetUnlocked(std::shared_ptr<const PetModel> kind, ui::SpritePtr eggSprite,
                                             bool isNewPet, bool reactivateFuseUI) {
    if (isActive_) return;
    isActive_ = true;
    continueRequested_ = false;
    shownKind_ = std::move(kind);
    if (ui::Image* img = eggHatchingImg_.get()) img->setSprite(std::move(eggSprite));
    ToggleTransitioning(true);

    MenuManager::SetFullScreenUIState(this, true);

    gameObject()->SetActive(true);
    if (GameObject* stage = worldStage_.get()) stage->SetActive(true);
    if (GameObject* indicator = newPetIndicatorHolder_.get()) indicator->SetActive(isNewPet);

    StartCoroutine(RevealRoutine(reactivateFuseUI));
}

void PetUnlockedSceneController::ToggleTransitioning(bool isTransitioning) {
    if (GameObject* go = eggTransitionHolder_.get()) go->SetActive(isTransitioning);
    if (GameObject* go = petUnlockedHolder_.get()) go->SetActive(!isTransitioning);
    if (GameObject* go = petInfoHolder_.get()) go->SetActive(!isTransitioning);
}

void PetUnlockedSceneController::OnContinueButtonCallback() {
    // A press while closed is ignored. One that arrives during the hatching is kept, and closes
    // the reveal as soon as the transition is over.
    if (isActive_) continueRequested_ = true;
}

// A kind without a template still gets its name and tier written, with a warning in place of the
// pet. Without a kind, nothing is touched.
void PetUnlockedSceneController::ShowKind() {
    const PetModel* kind = shownKind_.get();
    if (!kind) return;
    Transform* spawn = petSpawnPointTr_.get();
    if (!kind->prefab) {
        Debug::LogWarning("Pet reveal: " + kind->petName + " has no template to show");
    } else if (spawn) {
        // Copied under the stage while it is still hidden for the transition, so nothing of the copy
        // wakes up before it has been made display-only.
        if (GameObject* copy = Instantiate(*kind->prefab, spawn)) {
            MakeDisplayOnly(*copy);
            Transform* t = copy->transform();
            t->setLocalPosition(Vector3::zero());
            t->setLocalRotation(Quaternion::identity());
            // This replaces whatever scale the template's root had: a multiplier of 0.5 gives 0.5
            // on each axis.
            const float s = kind->petHatchedScaleMultiplier;
            t->setLocalScale(Vector3(s, s, s));
            shownPet_.reset(copy);
        }
    }
    if (ui::Text* name = petNameTMP_.get()) name->setText(kind->petName);
    if (ui::Text* tier = petTierTMP_.get()) {
        tier->setText(TierTitle(kind->petTier));
        tier->setColor(MenuManager::instance()->GetRarityUIConfig(kind->petTier).textColor);
    }
    if (ui::Text* mark = petTierMarkTMP_.get()) {
        mark->setText(TierMarks::Stars(kind->petTier));
        mark->setColor(MenuManager::instance()->GetRarityUIConfig(kind->petTier).textColor);
    }
}

Routine PetUnlockedSceneController::RevealRoutine(bool reactivateFuseUI) {
    ShowKind();
    // ShowKind has run by now, so the pet is ready to be measured when its stage turns on. The
    // deadline is in game time: a reveal begun at 100 gives up at 106.
    const float giveUpAt = Time::time() + kTransitionTimeout;
    co_await WaitWhile([this, giveUpAt] { return isTransitioning() && Time::time() < giveUpAt; });
    if (isTransitioning()) {
        Debug::LogWarning("Pet reveal: the hatching animation did not end; the pet is shown");
        ToggleTransitioning(false);
    }
    // This wait has no time limit; the player decides when the reveal ends.
    co_await WaitWhile([this] { return !continueRequested_; });

    RemoveShownPet();
    MenuManager::SetFullScreenUIState(this, false);
    if (reactivateFuseUI)
        if (PetStorageScreen* screen = PetStorageScreen::current()) screen->ToggleUI(true);
    shownKind_.reset();
    continueRequested_ = false;
    // Closed only now that everything of this reveal is gone; hiding the root ends this routine.
    isActive_ = false;
    // Hiding the root calls OnDisable, which returns at once because isActive_ is already false.
    // Clearing the flag later would run the cleanup and notify the full-screen listeners a second
    // time.
    if (GameObject* stage = worldStage_.get()) stage->SetActive(false);
    gameObject()->SetActive(false);
}

// The storage screen is not reopened on this path, since that wish is known only to the routine.
// Listeners are told last, when the reveal already reads as closed.
void PetUnlockedSceneController::OnDisable() {
    if (!isActive_) return;
    RemoveShownPet();
    if (GameObject* stage = worldStage_.get()) stage->SetActive(false);
    shownKind_.reset();
    continueRequested_ = false;
    isActive_ = false;
    MenuManager::SetFullScreenUIState(this, false);
}

void PetUnlockedSceneController::RemoveShownPet() {
    if (GameObject* pet = shownPet_.get()) Object::Destroy(pet);
    // Dropped at once, so shownPet() reads null from here on.
    shownPet_.reset();
}

// Read back from the egg holder itself, so there is no separate flag to keep in step with
// ToggleTransitioning.
bool PetUnlockedSceneController::isTransitioning() const {
    GameObject* go = eggTransitionHolder_.get();
    return go && go->activeSelf();
}

void PetUnlockedSceneController::setPetSpawnPointTr(Transform* t) { petSpawnPointTr_.reset(t); }
void PetUnlockedSceneController::setEggHatchingImg(ui::Image* img) { eggHatchingImg_.reset(img); }
void PetUnlockedSceneController::setPetNameTMP(ui::Text* label) { petNameTMP_.reset(label); }
void PetUnlockedSceneController::setPetTierTMP(ui::Text* label) { petTierTMP_.reset(label); }
void PetUnlockedSceneController::setPetTierMarkTMP(ui::Text* label) { petTierMarkTMP_.reset(label); }
Transform* PetUnlockedSceneController::petSpawnPointTr() const { return petSpawnPointTr_.get(); }
ui::Image* PetUnlockedSceneController::eggHatchingImg() const { return eggHatchingImg_.get(); }
ui::Text* PetUnlockedSceneController::petNameTMP() const { return petNameTMP_.get(); }
ui::Text* PetUnlockedSceneController::petTierTMP() const { return petTierTMP_.get(); }

}  // namespace game
