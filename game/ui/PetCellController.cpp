/*
 * Draws one pet storage cell from a shared cell model and an optional kind, and turns presses on
 * its button into requests to the screen. InitCell may run again on the same cell, so it resets
 * the display and swaps the button's handler. A press goes through SelectPet or TryPurchaseSlot to
 * the canvas, which decides. The canvas's callbacks come back to the On_ methods, which keep
 * canSelect_ and the button's pressable state in step with what may still be chosen.
 */
#include "game/ui/PetCellController.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/art/GameSprites.h"
#include "game/art/PetIconRenderer.h"
#include "game/core/EnumNames.h"
#include "game/core/OnboardingSteps.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PetCanvasController.h"
#include "game/ui/TierMarks.h"
#include "game/ui/TextCase.h"

namespace game {

namespace {
// Falls back to white when no MenuManager exists, so a cell can be drawn without the menu.
engine::Color TierColour(PetTier tier) {
    const MenuManager* menu = MenuManager::instance();
    return menu ? menu->GetRarityUIConfig(tier).textColor : engine::Color::white();
}

// Accepts null and calls SetActive only on a real change, so laying a cell out again does not
// toggle objects already in the right state.
void Show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void PetCellController::setCanvas(PetCanvasController* canvas) { canvas_.reset(canvas); }

// The wired or remembered canvas wins over the singleton.
PetCanvasController* PetCellController::Canvas() const {
    if (PetCanvasController* c = canvas_.get()) return c;
    return PetCanvasController::instance();
}

// The flag keeps repeated InitCell calls from adding the four callbacks more than once.
void PetCellController::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    mainButton_.reset(gameObject()->GetComponentInChildren<engine::ui::Button>(true));
    PetCanvasController* canvas = Canvas();
    if (!canvas) return;
    canvas_.reset(canvas);
    canvas->equippingSlotsAvailabilityChanged.Add(this, [this](bool free) { On_EquippingSlotsAvailabilityChanged(free); });
    canvas->fusingPetTierChanged.Add(this, [this](PetTier tier) { On_FusingPetTierChanged(tier); });
    canvas->fusingPetSelectedCountChanged.Add(this, [this](PetTier tier, int32_t n) { On_FusingPetSelectedCountChanged(tier, n); });
    canvas->fusingPetTierCleared.Add(this, [this] { On_FusingPetTierCleared(); });
}

// The callbacks capture this, so they must be gone before the cell is. The stored reference is
// used rather than Canvas(), whose fallback could return a screen this cell never subscribed to.
void PetCellController::OnDestroy() {
    if (PetCanvasController* canvas = canvas_.get()) {
        canvas->equippingSlotsAvailabilityChanged.Remove(this);
        canvas->fusingPetTierChanged.Remove(this);
        canvas->fusingPetSelectedCountChanged.Remove(this);
        canvas->fusingPetTierCleared.Remove(this);
    }
}

void PetCellController::SetPressable(bool on) {
    if (engine::ui::Button* b = mainButton_.get()) b->setInteractable(on);
}

// Order matters here: the model, kind and isSelectable_ are stored before Subscribe, because the
// callbacks read them, and the button is wired last because Subscribe is what finds it.
void PetCellController::InitCell(std::shared_ptr<PetCellModel> _petCellModel, std::shared_ptr<PetModel> petModel,
                                 engine::ui::SpritePtr _cellFrame, bool _isSelectable) {
    currentPetCellModel_ = std::move(_petCellModel);
    currentPetModel_ = std::move(petModel);
    // A cell without a kind never chooses anything: a record whose kind is gone shows empty.
    isSelectable_ = _isSelectable && currentPetModel_ != nullptr;
    Subscribe();
    const PetCellModel* model = currentPetCellModel_.get();
    const PetModel* kind = currentPetModel_.get();

    if (engine::ui::Image* frame = cellFrameIMG_.get()) {
        if (_cellFrame) {
            frame->setSprite(_cellFrame);
            frame->setColor(kind ? TierColour(kind->petTier) : engine::Color::white());
        }
        Show(frame->gameObject(), _cellFrame != nullptr);
    }
    Show(selectedHolder_.get(), model && model->isSelected);

    if (engine::ui::Image* icon = petIconIMG_.get()) {
        // The lock is updated only when the cell has an icon image, and a missing model counts as
        // locked.
        Show(lockedIndicator_.get(), !model || !model->isUnlocked);
        if (kind) {
            // The kind's own picture, drawn from its model where there is a GPU; else the egg of
            // its tier.
            engine::ui::SpritePtr picture = kind->petIcon;
            // Stays false for a ready-made petIcon and for the egg, so only a picture from the
            // renderer darkens the disc below.
            bool drawn = false;
            if (!picture)
                if (PetIconRenderer* icons = PetIconRenderer::Current()) {
                    picture = icons->PetIcon(kind->petTier, kind->petIndex);
                    drawn = picture != nullptr;
                }
            icon->setSprite(picture ? picture : GameSprites::Egg(static_cast<int>(kind->petTier)));
            // Behind it the kind's own colour, so kinds of one tier tell apart at a glance; a shade
            // darker behind the drawn animal, which wears that colour itself.
            if (engine::ui::Image* bg = petIconBGIMG_.get()) {
                const PetCanvasController* canvas = Canvas();
                engine::Color disc = canvas ? canvas->KindColour(*kind) : TierColour(kind->petTier);
                if (drawn) {
                    // Scaling a channel of 0.8 gives 0.44. Alpha is then set to 1, so the disc is
                    // opaque whatever the scaling or the source colour did to it.
                    disc = disc * 0.55f;
                    disc.a = 1.0f;
                }
                bg->setColor(disc);
            }
        }
        Show(icon->gameObject(), kind != nullptr);
        if (engine::ui::Image* bg = petIconBGIMG_.get()) Show(bg->gameObject(), kind != nullptr);
        if (engine::ui::Text* name = petNameTMP_.get())
            if (engine::Transform* plate = name->transform()->parent()) Show(plate->gameObject(), kind != nullptr);
    }
    if (engine::ui::Text* name = petNameTMP_.get()) name->setText(kind ? Upper(kind->petName) : std::string());
    if (engine::ui::Text* tier = petTierTMP_.get()) {
        tier->setText(kind ? Upper(EnumNames<PetTier>::Name(kind->petTier)) : std::string());
        if (kind) tier->setColor(TierColour(kind->petTier));
    }
    if (engine::ui::Text* mark = tierMarkTMP_.get()) {
        mark->setText(kind ? TierMarks::Stars(kind->petTier) : std::string_view());
        if (kind) mark->setColor(TierColour(kind->petTier));
    }

    engine::ui::Button* button = mainButton_.get();
    if (!button) return;
    // Each branch removes this cell's old handler before adding one, so a reused cell never fires
    // twice or keeps the action of its earlier role. An unlocked cell passed as not selectable
    // matches no branch and keeps its button as it was.
    if (isSelectable_) {
        button->onClick.Remove(this);
        button->onClick.Add(this, [this] { SelectPet(); });
        // Fuse cells start pressable and are narrowed by the fuse callbacks; in the equip view the
        // state is left to On_EquippingSlotsAvailabilityChanged.
        if (model && model->isFusing) SetPressable(true);
    } else if (!model || !model->isUnlocked) {
        button->onClick.Remove(this);
        button->onClick.Add(this, [this] { TryPurchaseSlot(); });
        SetPressable(true);
    } else if (_isSelectable) {
        // A pet cell whose kind is gone: nothing to press.
        button->onClick.Remove(this);
        SetPressable(false);
    }
}

void PetCellController::SetRosterEntry(PetTier tier, int32_t petIndex, int32_t copy, int32_t count, bool atWork) {
    rosterTier_ = tier;
    rosterIndex_ = petIndex;
    rosterCopy_ = copy;
    copyCount_ = count;
    atWork_ = atWork;
}

// A chosen pet can be unchosen even when canSelect_ is false or the canvas has no room; those two
// checks only stop new choices.
void PetCellController::SelectPet() {
    PetCellModel* model = currentPetCellModel_.get();
    PetCanvasController* canvas = Canvas();
    if (!model || !canvas || !isSelectable_ || !currentPetModel_) return;
    if (!canSelect_ && !model->isSelected) return;
    if (!model->isSelected && !canvas->CanSelectPet()) return;
    // The flag is flipped before the call because TogglePetSelection reads the new value from the
    // model. On refusal it is flipped back, and neither the tick nor the tutorial step changes.
    model->isSelected = !model->isSelected;
    if (canvas->TogglePetSelection(currentPetCellModel_)) {
        OnboardingSteps::ReportStep();
        Show(selectedHolder_.get(), model->isSelected);
    } else {
        model->isSelected = !model->isSelected;
    }
}

void PetCellController::TryPurchaseSlot() {
    const PetCellModel* model = currentPetCellModel_.get();
    if (!model || model->isUnlocked) return;
    // Only a locked slot sells a slot; a locked pet cell (a kind not found yet) offers nothing.
    PetCanvasController* canvas = Canvas();
    if (canvas && canvas->IsSlotCell(model)) canvas->TryToPurchaseEquipSlot();
}

// canSelect_ is stored even for a cell that is not selectable now, so a later InitCell finds the
// latest availability. With no free slot, equipped pets stay pressable so that they can be taken
// off.
void PetCellController::On_EquippingSlotsAvailabilityChanged(bool free) {
    canSelect_ = free;
    if (isSelectable_ && currentPetCellModel_) SetPressable(IsChosen() || free);
}

// Once a tier is set, cells of other tiers stop being pressable unless already chosen.
void PetCellController::On_FusingPetTierChanged(PetTier tier) {
    if (!HearsFuse() || !currentPetModel_) return;
    canSelect_ = currentPetModel_->petTier == tier;
    SetPressable(IsChosen() || canSelect_);
}

// With four of a tier chosen, 4 < 5 leaves its other cells open; at five canSelect_ turns false
// everywhere, and only chosen cells can still be pressed, to take one out.
void PetCellController::On_FusingPetSelectedCountChanged(PetTier tier, int32_t count) {
    if (!HearsFuse() || !currentPetModel_) return;
    canSelect_ = currentPetModel_->petTier == tier && count < PetCanvasController::FUSING_AMOUNT;
    SetPressable(canSelect_ || IsChosen());
}

// With no tier fixed, every selectable fuse cell may start a new choice, whatever its tier.
void PetCellController::On_FusingPetTierCleared() {
    if (!HearsFuse()) return;
    canSelect_ = true;
    SetPressable(true);
}

}  // namespace game
