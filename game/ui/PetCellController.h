// PetCellController: the display of one cell of the pet storage screen (a pet copy, an equip slot or
// a fusion cell) — frame, pet picture, name and tier labels, selection tick and lock —
// and its button: choosing the pet, or offering a locked slot for sale. It hears the screen's four
// selection callbacks to know whether its pet may be chosen now.
//
//   InitCell(model, kind, frame, selectable)   sets the cell up (the kind may be null: an empty cell)
//   SelectPet()                                the pet cell's press: choose or unchoose its copy
//   TryPurchaseSlot()                          a locked slot's press: the slot purchase pop-up
// Every display part is optional (null: skipped).
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/pets/PetModel.h"
#include "game/ui/PetCellModel.h"

namespace game {

class PetCanvasController;

class PetCellController : public engine::Component {
public:
    // The cell's frame (`_cellFrame`, none: hidden) in the tier's colour, picture, labels, tick and
    // lock from the model and the kind. Selectable cells choose their pet when pressed; a locked slot
    // offers itself for sale. The first set-up finds the cell's button and subscribes to the screen.
    void InitCell(std::shared_ptr<PetCellModel> _petCellModel, std::shared_ptr<PetModel> petModel,
                  engine::ui::SpritePtr _cellFrame, bool _isSelectable);
    // A pet cell's roster entry: the kind's tier and position, which copy of it this is, the copies
    // the player owns and whether this copy is at work. Kept apart from the kind, which may no
    // longer exist. Each copy has its own cell, so the cell shows no count.
    void SetRosterEntry(PetTier tier, int32_t petIndex, int32_t copy, int32_t count, bool atWork);
    void setAtWork(bool atWork) { atWork_ = atWork; }
    std::shared_ptr<PetModel> GetCurrentPetModel() const { return currentPetModel_; }

    // Button handlers.
    void SelectPet();
    void TryPurchaseSlot();

    // The screen's callbacks.
    void On_EquippingSlotsAvailabilityChanged(bool free);
    void On_FusingPetTierChanged(PetTier tier);
    void On_FusingPetSelectedCountChanged(PetTier tier, int32_t count);
    void On_FusingPetTierCleared();

    // ---- wiring (the screen's builder) ------------------------------------------------------------
    void setCellFrameIMG(engine::ui::Image* i) { cellFrameIMG_.reset(i); }
    void setPetIconIMG(engine::ui::Image* i) { petIconIMG_.reset(i); }
    void setPetIconBGIMG(engine::ui::Image* i) { petIconBGIMG_.reset(i); }
    void setPetNameTMP(engine::ui::Text* t) { petNameTMP_.reset(t); }
    void setPetTierTMP(engine::ui::Text* t) { petTierTMP_.reset(t); }
    // The tier's stars beside its colour (optional).
    void setTierMarkTMP(engine::ui::Text* t) { tierMarkTMP_.reset(t); }
    void setSelectedHolder(engine::GameObject* go) { selectedHolder_.reset(go); }
    void setLockedIndicator(engine::GameObject* go) { lockedIndicator_.reset(go); }
    // The screen whose callbacks the cell hears (default: PetCanvasController::instance()).
    void setCanvas(PetCanvasController* canvas);

    // ---- state (tests, state dump) --------------------------------------------------------------
    const std::shared_ptr<PetCellModel>& currentPetCellModel() const { return currentPetCellModel_; }
    bool isSelectable() const { return isSelectable_; }
    bool canSelect() const { return canSelect_; }
    engine::ui::Button* mainButton() const { return mainButton_.get(); }
    int32_t copyCount() const { return copyCount_; }
    PetTier rosterTier() const { return rosterTier_; }
    int32_t rosterIndex() const { return rosterIndex_; }
    int32_t rosterCopy() const { return rosterCopy_; }
    bool atWork() const { return atWork_; }

protected:
    void OnDestroy() override;

private:
    PetCanvasController* Canvas() const;
    void Subscribe();
    void SetPressable(bool on);
    bool IsChosen() const { return currentPetCellModel_ && currentPetCellModel_->isSelected; }
    // The three fuse callbacks act only on selectable cells laid out for the fuse view.
    bool HearsFuse() const { return isSelectable_ && currentPetCellModel_ && currentPetCellModel_->isFusing; }

    engine::Ref<engine::ui::Image> cellFrameIMG_, petIconIMG_, petIconBGIMG_;
    engine::Ref<engine::ui::Text> petNameTMP_, petTierTMP_, tierMarkTMP_;
    engine::Ref<engine::GameObject> selectedHolder_, lockedIndicator_;
    std::shared_ptr<PetModel> currentPetModel_;
    engine::Ref<engine::ui::Button> mainButton_;
    std::shared_ptr<PetCellModel> currentPetCellModel_;
    engine::Ref<PetCanvasController> canvas_;
    bool subscribed_ = false;
    bool isSelectable_ = false;
    bool canSelect_ = false;
    int32_t copyCount_ = 0;
    PetTier rosterTier_ = PetTier::Common;
    int32_t rosterIndex_ = -1;
    int32_t rosterCopy_ = 0;
    bool atWork_ = false;
};

}  // namespace game
