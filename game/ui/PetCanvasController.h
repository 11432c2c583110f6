// PetCanvasController: the pet storage screen. The equip view lists every owned pet, one cell per
// copy, above a grid of six equip slots (equipped pets, then free owned slots, then locked slots that
// offer themselves for sale); the fuse view lists the owned pets below the last tier and five fusion
// cells that take five pets of one tier, with a progress bar, the tier the fuse gives and the fuse
// button. It reports the player's actions to the tutorial guide (OnboardingSteps) and offers the
// tutorials the controls to point at. A scene singleton; it does not survive scene loads.
//
// Index
//   Screen      ToggleUI (the pets button opens it, the back button closes it), ToggleViewMode (the
//               tabs), IsUIActive, ToggleAlertState (the badge on the pets button).
//   Layout      RefreshUI lays the current view out again from the saved roster (every opening and
//               every view change does). Cells are made on demand from the cell factory and kept;
//               hidden cells are reused in creation order; cell ids only grow.
//   Choosing    the cells call CanSelectPet / TogglePetSelection; every accepted change saves.
//   Slots       TryToPurchaseEquipSlot opens the slot pop-up at GetNextEquipSlotUnlockPrice
//               (50000 / slots still locked); the pop-up calls EquipSlotUnlocked once paid.
//   Fusing      FuseSelectedPets (the fuse button): with five chosen, the kinds are taken at once and
//               a routine on this controller's own object (never hidden) drains the bar and hands
//               them to PetManager::FusePets, then closes the screen; the reveal follows.
//   Tutorials   GetFirstPetCellTr, GetAllPetTierCellTransforms, IsWaitingForFirstAssign,
//               GetFusePetsButtonTr, GetBackButtonTr.
// Wiring: the builder hands over the screen's objects with the setters below before the scene wakes
// up; every reference may stay null (the part it serves is then skipped).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/MonoSingleton.h"
#include "game/pets/PetModel.h"
#include "game/pets/PetScreens.h"
#include "game/ui/PetCellModel.h"

namespace engine {
class Animator;
}

namespace game {

class PetCellController;
class PurchaseSlotPanelController;

class PetCanvasController : public MonoSingleton<PetCanvasController>, public PetStorageScreen {
public:
    static constexpr const char* kClassName = "PetCanvasController";
    static constexpr int32_t MAX_EQUIPPING_AMOUNT = 6;
    static constexpr int32_t FUSING_AMOUNT = 5;
    static constexpr PetTier CURRENT_LAST_PET_TIER = PetTier::Legendary;
    static constexpr float equipSlotUnlockBasePrice = 50000.0f;
    static constexpr float kCheckSlotsDelay = 0.1f;  // seconds: the save is loaded by then
    static constexpr int32_t kDefaultInitialSlots = 4;

    using CellList = std::vector<std::shared_ptr<PetCellModel>>;
    // Makes one cell object (with its PetCellController bound) under the parent.
    using CellFactory = std::function<engine::GameObject*(engine::Transform* parent)>;
    // How a holder places its shown cells: rows of `columns` from the top left.
    struct CellGrid {
        int32_t columns = 1;
        engine::Vector2 cellSize{100, 100};
        engine::Vector2 spacing{0, 0};
        engine::Vector2 padding{0, 0};  // left, top
        bool fitHeight = false;          // grow the holder to its rows (a scroll's content)
    };

    void Init() override;
    // Places the holder's shown children in rows from the top left, in sibling order.
    static void ArrangeCells(engine::Transform* holder, const CellGrid& grid);

    // ---- screen ----------------------------------------------------------------------------------
    void ToggleUI(bool state) override;
    // The equip view (true) or the fuse view; the equip view is refused during the fusing tutorial.
    void ToggleViewMode(bool _isEquipping);
    bool IsUIActive() const;
    void ToggleAlertState(bool on) override;
    void RefreshUI();

    // ---- slots -----------------------------------------------------------------------------------
    void TryToPurchaseEquipSlot();
    // One more owned slot (at most MAX_EQUIPPING_AMOUNT); the grid follows.
    void EquipSlotUnlocked();
    // equipSlotUnlockBasePrice / slots still locked; -1 when every slot is owned.
    float GetNextEquipSlotUnlockPrice() const;

    // ---- choosing (the cells) ----------------------------------------------------------------------
    int32_t GetCurrentEquippedCount() const;  // slot cells shown, owned and pointing at a pet
    int32_t GetCurrentFusedCount() const;     // fusion cells shown and pointing at a pet
    bool CanSelectPet() const;
    // Applies the cell's flipped isSelected (equip/unequip, or into/out of the fuse); false when
    // refused (a tutorial is waiting), and then nothing is saved.
    bool TogglePetSelection(const std::shared_ptr<PetCellModel>& cell);
    // The fuse button's handler.
    void FuseSelectedPets();

    // ---- tutorial hooks ------------------------------------------------------------------------------
    // The first shown pet cell; the first-run tutorial then waits for the first equip.
    engine::Transform* GetFirstPetCellTr();
    // Lays the view out again and returns the shown pet cells of the tier, in cell order; with
    // _isTutorial the fusing tutorial holds the screen in the fuse view until it is closed.
    std::vector<engine::Transform*> GetAllPetTierCellTransforms(PetTier _petTier, bool _isTutorial);
    bool IsWaitingForFirstAssign() const { return isWaitingForFirstPetAssign; }
    engine::Transform* GetFusePetsButtonTr() const;  // the fuse button's second child
    engine::Transform* GetBackButtonTr() const { return backButtonTr_.get(); }

    // ---- callbacks (the cells listen) -------------------------------------------------------------
    engine::Action<bool> equippingSlotsAvailabilityChanged;
    engine::Action<PetTier> fusingPetTierChanged;
    engine::Action<PetTier, int32_t> fusingPetSelectedCountChanged;
    engine::Action<> fusingPetTierCleared;

    // ---- designer settings and wiring -------------------------------------------------------------
    int32_t initialEquipSlotsUnlocked = kDefaultInitialSlots;  // 1..6
    std::vector<PetTierCellFrameModel> petTierCellFrameModels;
    engine::ui::SpritePtr whiteFrame;

    void setMainUIHolder(engine::GameObject* go) { mainUIHolder_.reset(go); }
    void setBackButtonTr(engine::Transform* t) { backButtonTr_.reset(t); }
    void setPageTitleTMP(engine::ui::Text* t) { pageTitleTMP_.reset(t); }
    void setBasePetCell(engine::GameObject* go) { basePetCell_.reset(go); }
    void setCellFactory(CellFactory f) { cellFactory_ = std::move(f); }
    void setTabButtons(engine::ui::Button* equip, engine::ui::Button* fuse) {
        equippingTabButton_.reset(equip);
        fuseTabButton_.reset(fuse);
        for (engine::ui::Button* b : {equip, fuse})
            if (b) b->setTabLook(true);
    }
    void setAlertIndicatorHolder(engine::GameObject* go) { alertIndicatorHolder_.reset(go); }
    void setEquipUIHolder(engine::GameObject* go) { equipUIHolder_.reset(go); }
    void setEquippedGridHolderTr(engine::Transform* t, CellGrid grid) {
        equippedGridHolderTr_.reset(t);
        slotGrid_ = grid;
    }
    void setEquipAllPetsHolderTr(engine::Transform* t, CellGrid grid) {
        equipAllPetsHolderTr_.reset(t);
        petGrid_ = grid;
    }
    void setPurchaseEquipSlotPanelController(PurchaseSlotPanelController* p);
    void setFuseUIHolder(engine::GameObject* go) { fuseUIHolder_.reset(go); }
    void setFuseAllPetsHolderTr(engine::Transform* t) { fuseAllPetsHolderTr_.reset(t); }
    void setFusingCellModels(CellList cells) { fusingCellModels_ = std::move(cells); }
    void setFuseProgressBar(engine::ui::Slider* s) { fuseProgressBar_.reset(s); }
    void setFuseProgressTMP(engine::ui::Text* t) { fuseProgressTMP_.reset(t); }
    void setFuseNextPetTierTMP(engine::ui::Text* t) { fuseNextPetTierTMP_.reset(t); }
    void setFusePetsButton(engine::ui::Button* b) { fusePetsButton_.reset(b); }
    // The slot pop-up's title and description.
    void setSlotPanelTexts(std::string title, std::string description) {
        slotTitle_ = std::move(title);
        slotDescription_ = std::move(description);
    }
    // The colour of each kind of a tier, by petIndex (the cells' picture background); white when unset.
    void setKindColours(PetTier tier, std::vector<engine::Color> colours);
    engine::Color KindColour(const PetModel& kind) const;
    // Page titles of the two views.
    void setPageTitles(std::string equip, std::string fuse) {
        equipTitle_ = std::move(equip);
        fuseTitle_ = std::move(fuse);
    }

    // ---- state (tests, state dump) ----------------------------------------------------------------
    const CellList& petCellModels() const { return petCellModels_; }
    const CellList& equipedCellModels() const { return equipedCellModels_; }
    const CellList& fusingCellModels() const { return fusingCellModels_; }
    // Whether the cell is one of the equip grid's slots.
    bool IsSlotCell(const PetCellModel* cell) const;
    // The pet cell with that id, or null.
    std::shared_ptr<PetCellModel> FindPetCell(int32_t cellID) const;
    bool isEquippingActive() const { return isEquippingActive_; }
    int32_t currentCellID() const { return currentCellID_; }
    PetTier currentSelectedTier() const { return currentSelectedTier_; }
    PetTier nextFusingPetTier() const { return nextFusingPetTier_; }
    float currentFusingProgress() const { return currentFusingProgress_; }
    bool isFusing() const { return isFusing_; }
    bool alertShown() const;
    engine::GameObject* mainUIHolder() const { return mainUIHolder_.get(); }
    engine::ui::Button* fusePetsButton() const { return fusePetsButton_.get(); }
    engine::ui::Text* fuseNextPetTierTMP() const { return fuseNextPetTierTMP_.get(); }
    engine::ui::Text* fuseProgressTMP() const { return fuseProgressTMP_.get(); }
    PurchaseSlotPanelController* purchaseEquipSlotPanelController() const;

    bool isWaitingForFirstPetAssign = false;
    bool isWaitingForFirstPetFuse = false;
    bool performOnboardingStep = false;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CheckInitialSlots();
    std::shared_ptr<PetCellModel> NewCell(engine::Transform* parent, engine::GameObject* existing = nullptr);
    std::shared_ptr<PetCellModel> FreePetCell(engine::Transform* parent);
    std::shared_ptr<PetCellModel> FreeSlotCell(bool orUnused);
    void RefreshEquippingSlots();
    void RefreshFusingSlots();
    void UpdateFuseProgress();
    void EmptySlot(PetCellModel& slot);
    void EmptyFusionCell(PetCellModel& cell);
    void SetUpCell(const std::shared_ptr<PetCellModel>& cell, std::shared_ptr<PetModel> kind,
                   engine::ui::SpritePtr frame, bool selectable);
    engine::ui::SpritePtr FrameOf(PetTier tier) const;
    static std::shared_ptr<PetModel> KindOf(const PetCellModel& cell);
    void Arrange();
    engine::Routine FuseRoutine(std::vector<std::shared_ptr<PetModel>> kinds);

    engine::Ref<engine::GameObject> mainUIHolder_;
    engine::Ref<engine::Transform> backButtonTr_;
    engine::Ref<engine::ui::Text> pageTitleTMP_;
    engine::Ref<engine::GameObject> basePetCell_;
    CellFactory cellFactory_;
    engine::Ref<engine::ui::Button> equippingTabButton_, fuseTabButton_;
    engine::Ref<engine::GameObject> alertIndicatorHolder_;
    engine::Ref<engine::GameObject> equipUIHolder_;
    engine::Ref<engine::Transform> equippedGridHolderTr_, equipAllPetsHolderTr_;
    engine::Ref<PurchaseSlotPanelController> purchaseEquipSlotPanelController_;
    engine::Ref<engine::GameObject> fuseUIHolder_;
    engine::Ref<engine::Transform> fuseAllPetsHolderTr_;
    CellList fusingCellModels_;
    engine::Ref<engine::ui::Slider> fuseProgressBar_;
    engine::Ref<engine::ui::Text> fuseProgressTMP_, fuseNextPetTierTMP_;
    engine::Ref<engine::ui::Button> fusePetsButton_;
    engine::Ref<engine::Animator> fuseButtonAnimator_, fuseViewAnimator_;
    CellGrid petGrid_, slotGrid_;
    std::vector<std::vector<engine::Color>> kindColours_;
    std::string equipTitle_ = "EQUIP", fuseTitle_ = "FUSE";
    std::string slotTitle_ = "PURCHASE SLOT", slotDescription_ = "PURCHASE NEW SLOT TO EQUIP MORE PETS!";

    CellList petCellModels_;
    CellList equipedCellModels_;
    bool isEquippingActive_ = true;
    int32_t currentCellID_ = 0;
    PetTier currentSelectedTier_ = PetTier::Common;
    PetTier nextFusingPetTier_ = PetTier::Common;
    float currentFusingProgress_ = 0.0f;
    bool isFusing_ = false;
    int32_t HASH_FUSE = 0;
};

}  // namespace game
