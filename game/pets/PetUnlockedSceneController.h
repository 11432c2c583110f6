// PetUnlockedSceneController: the full-screen reveal of a pet the player has just gained — the egg of
// its tier hatching, then the pet on its stage with its name, its tier in the tier's colour, a
// new-pet indicator for a kind never seen before, and a continue button. One reveal at a time.
//
// Flow: PetUnlocked opens it (closed → transition); the hatching animation's end event
// (EggHatchedAnimEvent) calls ToggleTransitioning(false) (→ showing); the continue button calls
// OnContinueButtonCallback (→ closing); the reveal routine then removes the shown pet, tells the
// full-screen listeners, reopens the pet storage screen when asked to, hides the root and only then
// reads as closed, so a request made while it cleans up is dropped instead of torn down with it.
//
// Wiring (scene builder): the component sits on the reveal's root object; the references below are
// set before the first reveal and any may stay null (what it would show is then skipped).
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/progress/PetTier.h"

namespace engine {
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

struct PetModel;

class PetUnlockedSceneController : public engine::Component {
public:
    // Opens a reveal of `kind` with `eggSprite` hatching; dropped while a reveal is open.
    // `reactivateFuseUI`: reopen the pet storage screen when the reveal closes (a fuse's reveal).
    void PetUnlocked(std::shared_ptr<const PetModel> kind, engine::ui::SpritePtr eggSprite, bool isNewPet,
                     bool reactivateFuseUI);
    // Shows the hatching transition and hides the pet stage and information, or the reverse.
    void ToggleTransitioning(bool isTransitioning);
    // The continue button: asks the open reveal to close (the routine finishes the job).
    void OnContinueButtonCallback();
    // A reveal is open, from PetUnlocked until its routine has cleaned up.
    bool IsUnlockingActive() const { return isActive_; }
    bool isActive() const { return isActive_; }

    // A hatching animation that has not raised its end event after this many seconds of game time
    // is given up on and the pet shown, so a broken animation cannot hold the whole game under a
    // reveal that its own continue button (hidden with the pet) could never close.
    static constexpr float kTransitionTimeout = 6.0f;

    // The tier label's text: the tier's name in capitals (LEGENDARY).
    static std::string TierTitle(PetTier tier);

    // ---- wiring ----------------------------------------------------------------------------------
    void setPetSpawnPointTr(engine::Transform* t);
    void setEggTransitionHolder(engine::GameObject* go) { eggTransitionHolder_.reset(go); }
    void setEggHatchingImg(engine::ui::Image* img);
    void setPetUnlockedHolder(engine::GameObject* go) { petUnlockedHolder_.reset(go); }
    void setPetInfoHolder(engine::GameObject* go) { petInfoHolder_.reset(go); }
    void setPetNameTMP(engine::ui::Text* label);
    void setPetTierTMP(engine::ui::Text* label);
    // The tier's stars under its name (optional).
    void setPetTierMarkTMP(engine::ui::Text* label);
    void setNewPetIndicatorHolder(engine::GameObject* go) { newPetIndicatorHolder_.reset(go); }
    // The part of the reveal that lives in the world (its 3D stage, which may hold the transition and
    // the pet stage): shown and hidden with the root, which is an interface element.
    void setWorldStage(engine::GameObject* go) { worldStage_.reset(go); }

    // ---- reading (state dump, tests) -------------------------------------------------------------
    // The kind being revealed; null while closed.
    const std::shared_ptr<const PetModel>& shownKind() const { return shownKind_; }
    // The displayed copy of the kind's template; null before it is made and after the reveal.
    engine::GameObject* shownPet() const { return shownPet_.get(); }
    bool isTransitioning() const;
    engine::GameObject* eggTransitionHolder() const { return eggTransitionHolder_.get(); }
    engine::GameObject* petUnlockedHolder() const { return petUnlockedHolder_.get(); }
    engine::GameObject* petInfoHolder() const { return petInfoHolder_.get(); }
    engine::GameObject* newPetIndicatorHolder() const { return newPetIndicatorHolder_.get(); }
    engine::GameObject* worldStage() const { return worldStage_.get(); }
    engine::Transform* petSpawnPointTr() const;
    engine::ui::Image* eggHatchingImg() const;
    engine::ui::Text* petNameTMP() const;
    engine::ui::Text* petTierTMP() const;

    // Hidden in the middle of a reveal (by anything but the reveal itself): its routine is gone, so
    // the reveal is cleaned up here and reads as closed, or no later reveal could open.
    void OnDisable() override;

private:
    engine::Routine RevealRoutine(bool reactivateFuseUI);
    void RemoveShownPet();
    // Puts the kind on the stage (a display-only copy of its template at the spawn point, scaled by
    // petHatchedScaleMultiplier) and writes its name and tier.
    void ShowKind();

    engine::Ref<engine::Transform> petSpawnPointTr_;
    engine::Ref<engine::GameObject> eggTransitionHolder_;
    engine::Ref<engine::ui::Image> eggHatchingImg_;
    engine::Ref<engine::GameObject> petUnlockedHolder_;
    engine::Ref<engine::GameObject> petInfoHolder_;
    engine::Ref<engine::ui::Text> petNameTMP_;
    engine::Ref<engine::ui::Text> petTierTMP_;
    engine::Ref<engine::ui::Text> petTierMarkTMP_;
    engine::Ref<engine::GameObject> newPetIndicatorHolder_;
    engine::Ref<engine::GameObject> worldStage_;
    bool isActive_ = false;
    // The continue button was pressed for the open reveal; the routine clears isActive_ once it has
    // cleaned up, so the button never ends a reveal that the routine has not finished.
    bool continueRequested_ = false;

    std::shared_ptr<const PetModel> shownKind_;
    engine::Ref<engine::GameObject> shownPet_;
};

}  // namespace game
