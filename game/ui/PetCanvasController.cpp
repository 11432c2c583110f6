/*
 * Shows the stored pets as cells and lets the player put copies to work in equip slots or gather
 * pets of one tier for a fuse. RefreshUI is the full rebuild: it hides the pooled cells, draws the
 * roster from DataManager again, fills the slots of the active view and lays out the grids.
 * TogglePetSelection changes a single choice without that rebuild and passes equipping on to
 * PetManager. FuseSelectedPets hands a full set to FuseRoutine, which ends in
 * PetManager::FusePets. Slot and fusion cells point at their pet cell by cellID, with -1 for
 * empty.
 */
#include "game/ui/PetCanvasController.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EnumNames.h"
#include "game/core/OnboardingSteps.h"
#include "game/pets/PetManager.h"
#include "game/progress/DataManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PetCellController.h"
#include "game/ui/HapticsManager.h"
#include "game/ui/PurchaseSlotPanelController.h"
#include "game/ui/TextCase.h"

namespace game {

using engine::GameObject;
using engine::Transform;

namespace {
// Visibility doubles as the pool's bookkeeping: a cell that is not shown counts as free for
// FreePetCell and FreeSlotCell.
bool Shown(const PetCellModel& cell) {
    const GameObject* go = cell.cellHolder.get();
    return go && go->activeSelf();
}

void Show(PetCellModel& cell, bool on) {
    if (GameObject* go = cell.cellHolder.get(); go && go->activeSelf() != on) go->SetActive(on);
}

void Show(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void Place(PetCellModel& cell, Transform* parent) {
    GameObject* go = cell.cellHolder.get();
    if (go && parent && go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
}

void SiblingLast(PetCellModel& cell) {
    if (GameObject* go = cell.cellHolder.get()) go->transform()->SetAsLastSibling();
}

void SiblingFirst(PetCellModel& cell) {
    if (GameObject* go = cell.cellHolder.get()) go->transform()->SetAsFirstSibling();
}

}  // namespace

// Lays the active children out row by row in child order, so sibling order decides where a cell
// lands. Hidden children take no index and leave no gap.
void PetCanvasController::ArrangeCells(Transform* holder, const CellGrid& g) {
    if (!holder) return;
    // At least one column, since the index is divided by it below.
    const int32_t columns = std::max<int32_t>(1, g.columns);
    int32_t i = 0;
    for (Transform* child : holder->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        // With 3 columns, index 4 gives column 1, row 1; y is negated because rows run downwards.
        const int32_t col = i % columns, row = i / columns;
        if (engine::ui::RectTransform* rt = engine::ui::RectOf(child->gameObject()))
            rt->Place({0, 1}, g.cellSize,
                      {g.padding.x + col * (g.cellSize.x + g.spacing.x), -g.padding.y - row * (g.cellSize.y + g.spacing.y)});
        ++i;
    }
    if (!g.fitHeight) return;
    if (engine::ui::RectTransform* rt = engine::ui::RectOf(holder->gameObject())) {
        // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows, hence three cell heights and
        // two gaps. With no cells only the padding remains.
        const int32_t rows = (i + columns - 1) / columns;
        const float height = g.padding.y * 2 + rows * g.cellSize.y + std::max(0, rows - 1) * g.spacing.y;
        rt->setSizeDelta({rt->sizeDelta().x, height});
    }
}

void PetCanvasController::Init() {
    persistOnSceneLoad = false;
    MonoSingleton::Init();
    PetStorageScreen::Register(this);
}

void PetCanvasController::OnDestroy() {
    PetStorageScreen::Unregister(this);
    MonoSingleton::OnDestroy();
}

void PetCanvasController::setPurchaseEquipSlotPanelController(PurchaseSlotPanelController* p) {
    purchaseEquipSlotPanelController_.reset(p);
}

PurchaseSlotPanelController* PetCanvasController::purchaseEquipSlotPanelController() const {
    return purchaseEquipSlotPanelController_.get();
}

void PetCanvasController::Start() {
    // The slot check waits for kCheckSlotsDelay, while the screen is set to the equip view and
    // closed right away.
    Invoke("CheckInitialSlots", &PetCanvasController::CheckInitialSlots, kCheckSlotsDelay);
    ToggleViewMode(true);
    ToggleUI(false);
    ToggleAlertState(false);
    if (engine::ui::Button* fuse = fusePetsButton_.get()) {
        // Clearing first leaves FuseSelectedPets as the handler this method puts on the button,
        // without a second copy of it.
        fuse->onClick.Clear();
        fuse->onClick.Add(this, [this] { FuseSelectedPets(); });
        fuseButtonAnimator_.reset(fuse->gameObject()->GetComponent<engine::Animator>());
    }
    if (GameObject* view = fuseUIHolder_.get()) fuseViewAnimator_.reset(view->GetComponent<engine::Animator>());
    // One hash serves two animators: a bool on the fuse button in UpdateFuseProgress and a trigger
    // on the fuse view in FuseRoutine.
    HASH_FUSE = engine::Animator::StringToHash("Fuse");
}

void PetCanvasController::CheckInitialSlots() {
    DataManager* data = DataManager::instance();
    // Only ever raises the stored count to the starting minimum; a player who owns more slots
    // keeps them.
    if (data && data->GetTotalEquippingSlotsUnlocked() < initialEquipSlotsUnlocked)
        data->SetTotalEquippingSlotsUnlocked(initialEquipSlotsUnlocked);
}

// ---- screen ------------------------------------------------------------------------------------

void PetCanvasController::ToggleUI(bool state) {
    MenuManager::SetFullScreenUIState(this, state);
    Show(mainUIHolder_.get(), state);
    if (state) {
        OnboardingSteps::ReportStep();
        RefreshUI();
        // Must follow RefreshUI, which can switch the badge on through RefreshEquippingSlots;
        // while the screen is being opened the badge is put out.
        ToggleAlertState(false);
        return;
    }
    // Closing ends the tutorial waits. The step is reported only if GetFirstPetCellTr asked for
    // it, and the flag is dropped so that a later close does not report it again.
    if (performOnboardingStep) OnboardingSteps::ReportStep();
    performOnboardingStep = false;
    isWaitingForFirstPetAssign = false;
    isWaitingForFirstPetFuse = false;
}

bool PetCanvasController::IsUIActive() const {
    const GameObject* go = mainUIHolder_.get();
    return go && go->activeSelf();
}

void PetCanvasController::ToggleViewMode(bool _isEquipping) {
    // During the tutorial's first fuse the player cannot go back to the equip view; switching to
    // the fuse view still works.
    if (_isEquipping && isWaitingForFirstPetFuse) return;
    isEquippingActive_ = _isEquipping;
    // The tab of the view now open is disabled, the other one enabled.
    if (engine::ui::Button* b = equippingTabButton_.get()) b->setInteractable(!_isEquipping);
    if (engine::ui::Button* b = fuseTabButton_.get()) b->setInteractable(_isEquipping);
    Show(equipUIHolder_.get(), _isEquipping);
    Show(fuseUIHolder_.get(), !_isEquipping);
    if (engine::ui::Text* t = pageTitleTMP_.get()) t->setText(_isEquipping ? equipTitle_ : fuseTitle_);
    // The views draw different sets of pets under different parents, so a switch needs the full
    // rebuild. That also empties the fusion cells, so a half-made fuse choice does not outlive it.
    RefreshUI();
    if (!_isEquipping) OnboardingSteps::ReportStep();
}

void PetCanvasController::ToggleAlertState(bool on) { Show(alertIndicatorHolder_.get(), on); }

// Stores the colour list of one tier, replacing an earlier one. Tiers outside the enum's range are
// ignored, and tiers skipped while the table grows hold empty lists, for which KindColour answers
// white.
void PetCanvasController::setKindColours(PetTier tier, std::vector<engine::Color> colours) {
    const auto t = static_cast<int32_t>(tier);
    if (t < 0 || t >= EnumNames<PetTier>::kCount) return;
    if (kindColours_.size() <= static_cast<size_t>(t)) kindColours_.resize(static_cast<size_t>(t) + 1);
    kindColours_[static_cast<size_t>(t)] = std::move(colours);
}

// White stands in for a tier without a list and for an index outside its list, so callers need no
// check of their own.
engine::Color PetCanvasController::KindColour(const PetModel& kind) const {
    const auto t = static_cast<int64_t>(kind.petTier);
    if (t < 0 || t >= static_cast<int64_t>(kindColours_.size())) return engine::Color::white();
    const std::vector<engine::Color>& list = kindColours_[static_cast<size_t>(t)];
    if (kind.petIndex < 0 || static_cast<size_t>(kind.petIndex) >= list.size()) return engine::Color::white();
    return list[static_cast<size_t>(kind.petIndex)];
}

bool PetCanvasController::alertShown() const {
    const GameObject* go = alertIndicatorHolder_.get();
    return go && go->activeSelf();
}

// ---- cells -------------------------------------------------------------------------------------

std::shared_ptr<PetModel> PetCanvasController::KindOf(const PetCellModel& cell) {
    // The kind lives in the cell's display, not in the cell model, so a cell without a display has
    // none.
    const PetCellController* display = cell.petCellController.get();
    return display ? display->GetCurrentPetModel() : nullptr;
}

bool PetCanvasController::IsSlotCell(const PetCellModel* cell) const {
    for (const auto& c : equipedCellModels_)
        if (c.get() == cell) return true;
    return false;
}

std::shared_ptr<PetCellModel> PetCanvasController::FindPetCell(int32_t cellID) const {
    for (const auto& c : petCellModels_)
        if (c->cellID == cellID) return c;
    return nullptr;
}

// Makes the model around a game object: the given one, else one from cellFactory_. Returns null
// with a warning when neither yields an object, so callers must check. IDs count upwards and stay
// with the cell while it is reused from the pool.
std::shared_ptr<PetCellModel> PetCanvasController::NewCell(Transform* parent, GameObject* existing) {
    GameObject* go = existing ? existing : cellFactory_ ? cellFactory_(parent) : nullptr;
    if (!go) {
        engine::Debug::LogWarning("[PetCanvasController] No cell template: a cell is left out.");
        return nullptr;
    }
    auto cell = std::make_shared<PetCellModel>();
    cell->cellID = currentCellID_++;
    cell->cellHolder.reset(go);
    cell->petCellController.reset(go->GetComponentInChildren<PetCellController>(true));
    if (PetCellController* display = cell->petCellController.get()) display->setCanvas(this);
    return cell;
}

// Returns the first hidden pet cell, or grows the pool by one. The caller must show the cell
// before asking again, or it gets the same one twice.
std::shared_ptr<PetCellModel> PetCanvasController::FreePetCell(Transform* parent) {
    for (const auto& c : petCellModels_)
        if (!Shown(*c)) return c;
    // The template doubles as the first pet cell.
    std::shared_ptr<PetCellModel> cell = NewCell(parent, petCellModels_.empty() ? basePetCell_.get() : nullptr);
    if (cell) petCellModels_.push_back(cell);
    return cell;
}

// Without orUnused only hidden cells qualify; with it, a visible cell that is neither used nor
// tied to a pet does too. A reused cell may still carry its old referenceCellID, so the caller has
// to set that field.
std::shared_ptr<PetCellModel> PetCanvasController::FreeSlotCell(bool orUnused) {
    for (const auto& c : equipedCellModels_)
        if (!Shown(*c) || (orUnused && !c->isUsed && c->referenceCellID == -1)) return c;
    std::shared_ptr<PetCellModel> cell = NewCell(equippedGridHolderTr_.get());
    if (!cell) return nullptr;
    cell->referenceCellID = -1;
    equipedCellModels_.push_back(cell);
    return cell;
}

// Hands the cell to its display; a null kind is how callers draw an empty or locked cell. A cell
// without a display is passed over.
void PetCanvasController::SetUpCell(const std::shared_ptr<PetCellModel>& cell, std::shared_ptr<PetModel> kind,
                                    engine::ui::SpritePtr frame, bool selectable) {
    if (PetCellController* display = cell->petCellController.get()) display->InitCell(cell, std::move(kind), std::move(frame), selectable);
}

// The first entry for the tier wins; a tier without an entry gets no frame.
engine::ui::SpritePtr PetCanvasController::FrameOf(PetTier tier) const {
    for (const PetTierCellFrameModel& f : petTierCellFrameModels)
        if (f.petTier == tier) return f.frameSprite;
    return nullptr;
}

// Rebuilds the screen from stored data. Every pool is hidden first, because hidden is what marks a
// cell as free to take again. Without a DataManager the roster is empty and only the slots are
// drawn.
void PetCanvasController::RefreshUI() {
    for (const auto& c : petCellModels_) Show(*c, false);
    for (const auto& c : equipedCellModels_) {
        Show(*c, false);
        c->isUsed = false;
    }
    for (const auto& c : fusingCellModels_) {
        Show(*c, false);
        c->isUsed = false;
        // RefreshFusingSlots takes cells that are both hidden and unused, and UpdateFuseProgress
        // counts references, so all three fields are reset here.
        c->referenceCellID = -1;
    }

    PetManager* pets = PetManager::instance();
    DataManager* data = DataManager::instance();
    const RecordListRef<StoredPetData> roster = data ? data->GetPetData() : RecordListRef<StoredPetData>{};
    Transform* parent = isEquippingActive_ ? equipAllPetsHolderTr_.get() : fuseAllPetsHolderTr_.get();
    if (roster) {
        for (size_t r = 0; r < roster->size(); ++r) {
            const std::shared_ptr<StoredPetData> record = (*roster)[r];
            if (!record) continue;
            // The fuse view leaves out pets that cannot be fused: the last tier, which has nothing
            // above it, and records still locked.
            if (!isEquippingActive_ && (record->petTier == CURRENT_LAST_PET_TIER || !record->isUnlocked)) continue;
            const std::shared_ptr<PetModel> kind = pets ? pets->GetBasePetModel(record->petTier, record->petIndex) : nullptr;
            const engine::ui::SpritePtr frame = FrameOf(record->petTier);
            const std::string tierName = ToString(record->petTier);
            // One cell per copy, not per record. With petAmount 3 and farmingAmount 2, copies 0
            // and 1 are drawn as at work and get a slot each, while copy 2 is idle.
            for (int32_t i = 0; i < record->petAmount; ++i) {
                const std::shared_ptr<PetCellModel> cell = FreePetCell(parent);
                if (!cell) break;
                Place(*cell, parent);
                Show(*cell, true);
                // A reused cell keeps its old place among the children. Moving each one to the end
                // as it is drawn makes child order follow the roster, which ArrangeCells relies
                // on.
                SiblingLast(*cell);
                cell->isFusing = !isEquippingActive_;
                if (record->isUnlocked) {
                    cell->isUnlocked = true;
                    // A copy of a kind that no longer exists never takes a slot.
                    cell->isSelected = isEquippingActive_ && kind && i < record->farmingAmount;
                    if (cell->isSelected) {
                        if (const std::shared_ptr<PetCellModel> slot = FreeSlotCell(false)) {
                            slot->isUnlocked = true;
                            slot->isUsed = true;
                            // The link that TogglePetSelection later follows to find the slot when
                            // this copy is taken off work.
                            slot->referenceCellID = cell->cellID;
                            Place(*slot, equippedGridHolderTr_.get());
                            Show(*slot, true);
                            SiblingLast(*slot);
                            SetUpCell(slot, kind, frame, false);
                        }
                    }
                    SetUpCell(cell, kind, frame, true);
                } else {
                    cell->isUnlocked = false;
                    cell->isSelected = false;
                    SetUpCell(cell, nullptr, frame, false);
                }
                if (PetCellController* display = cell->petCellController.get())
                    display->SetRosterEntry(record->petTier, record->petIndex, i, record->petAmount, i < record->farmingAmount);
                // Harness name: the first copy of a kind is PetCell.<Tier>.<index>, later ones add .<copy>.
                if (GameObject* go = cell->cellHolder.get()) {
                    std::string name = "PetCell." + tierName + "." + std::to_string(record->petIndex);
                    if (i > 0) name += "." + std::to_string(i);
                    go->setName(name);
                }
            }
        }
    }
    // Runs after the roster loop, since the equip side counts the slots filled there to know how
    // many empty ones to add.
    if (isEquippingActive_) RefreshEquippingSlots();
    else RefreshFusingSlots();
    Arrange();
}

void PetCanvasController::Arrange() {
    ArrangeCells(equipAllPetsHolderTr_.get(), petGrid_);
    ArrangeCells(fuseAllPetsHolderTr_.get(), petGrid_);
    ArrangeCells(equippedGridHolderTr_.get(), slotGrid_);
    if (Transform* grid = equippedGridHolderTr_.get()) {
        // Slot names are numbered by position among the visible cells, so they shift when the
        // order changes and must not be kept as identities.
        int32_t k = 0;
        for (Transform* child : grid->children())
            if (child->gameObject()->activeSelf()) child->gameObject()->setName("SlotCell." + std::to_string(k++));
    }
}

// ---- equip view --------------------------------------------------------------------------------

int32_t PetCanvasController::GetCurrentEquippedCount() const {
    int32_t n = 0;
    // Hidden cells are left out because a pooled slot may hold a stale reference; empty slots are
    // left out by the -1.
    for (const auto& c : equipedCellModels_) n += Shown(*c) && c->isUnlocked && c->referenceCellID != -1 ? 1 : 0;
    return n;
}

// Fills the row up to MAX_EQUIPPING_AMOUNT with empty slots, open or locked, after the equipped
// ones. It then tells listeners whether an owned slot is free and sets the badge.
void PetCanvasController::RefreshEquippingSlots() {
    const int32_t equipped = GetCurrentEquippedCount();
    DataManager* data = DataManager::instance();
    const int32_t owned = data ? data->GetTotalEquippingSlotsUnlocked() : 0;
    // Empty slots left from the last pass are released, so that FreeSlotCell(true) can hand them
    // out again instead of making new cells.
    for (const auto& c : equipedCellModels_)
        if (c->referenceCellID == -1) c->isUsed = false;
    bool free = false;
    // With 2 pets equipped and 4 slots owned, k = 3 and 4 become open slots and every k above 4 a
    // locked one.
    for (int32_t k = equipped + 1; k <= MAX_EQUIPPING_AMOUNT; ++k) {
        const std::shared_ptr<PetCellModel> slot = FreeSlotCell(true);
        if (!slot) break;
        // Marks the cell as taken for this pass; without it the next FreeSlotCell(true) would
        // return the same visible cell.
        slot->isUsed = true;
        slot->isUnlocked = owned >= k;
        slot->referenceCellID = -1;
        Place(*slot, equippedGridHolderTr_.get());
        Show(*slot, true);
        SiblingLast(*slot);
        SetUpCell(slot, nullptr, whiteFrame, false);
        free = free || owned >= k;
    }
    equippingSlotsAvailabilityChanged.Invoke(free);
    // The badge says "a pet you own is idle": equipped copies against owned copies.
    if (free) {
        // With 2 equipped, 3 slots owned and 4 pets, a slot is free and two pets are idle, so the
        // badge shows. Without a free slot it stays off, however many pets are idle.
        PetManager* pets = PetManager::instance();
        ToggleAlertState(pets && equipped < pets->CurrentPetsTotalAmount());
    } else {
        ToggleAlertState(false);
    }
}

// The price climbs as slots run out: with 4 left it is a quarter of the base price, with 1 left
// the full base price. When none is left the answer is -1, which is not a price.
float PetCanvasController::GetNextEquipSlotUnlockPrice() const {
    const DataManager* data = DataManager::instance();
    const int32_t remaining = MAX_EQUIPPING_AMOUNT - (data ? data->GetTotalEquippingSlotsUnlocked() : 0);
    return remaining > 0 ? equipSlotUnlockBasePrice / static_cast<float>(remaining) : -1.0f;
}

void PetCanvasController::TryToPurchaseEquipSlot() {
    const DataManager* data = DataManager::instance();
    // The same limit as in the price method, so the popup is not opened with -1.
    if (!data || MAX_EQUIPPING_AMOUNT - data->GetTotalEquippingSlotsUnlocked() <= 0) return;
    if (PurchaseSlotPanelController* panel = purchaseEquipSlotPanelController_.get())
        panel->ShowPopUp(slotTitle_, slotDescription_, nullptr, GetNextEquipSlotUnlockPrice());
}

// Adds one owned slot, never beyond MAX_EQUIPPING_AMOUNT, and takes no payment itself. The row is
// redrawn only in the equip view; the fuse view gets the new count when RefreshUI next draws the
// equip view.
void PetCanvasController::EquipSlotUnlocked() {
    DataManager* data = DataManager::instance();
    if (!data) return;
    const int32_t owned = data->GetTotalEquippingSlotsUnlocked();
    if (owned + 1 > MAX_EQUIPPING_AMOUNT) return;
    data->SetTotalEquippingSlotsUnlocked(owned + 1);
    if (isEquippingActive_) {
        RefreshEquippingSlots();
        Arrange();
    }
}

// ---- fuse view ---------------------------------------------------------------------------------

int32_t PetCanvasController::GetCurrentFusedCount() const {
    int32_t n = 0;
    for (const auto& c : fusingCellModels_) n += Shown(*c) && c->referenceCellID != -1 ? 1 : 0;
    return n;
}

// Clears the link and redraws the cell as empty, but leaves it visible, unlike EmptySlot. The
// search is there because SetUpCell needs the shared pointer and only a reference comes in.
void PetCanvasController::EmptyFusionCell(PetCellModel& cell) {
    cell.referenceCellID = -1;
    cell.isUsed = false;
    for (const auto& c : fusingCellModels_)
        if (c.get() == &cell) SetUpCell(c, nullptr, nullptr, false);
}

// Shows FUSING_AMOUNT empty fusion cells. It counts on RefreshUI having hidden and released them;
// this pool is not grown here, so a shortage is only logged.
void PetCanvasController::RefreshFusingSlots() {
    for (int32_t i = 0; i < FUSING_AMOUNT; ++i) {
        std::shared_ptr<PetCellModel> cell;
        for (const auto& c : fusingCellModels_)
            if (!Shown(*c) && !c->isUsed) {
                cell = c;
                break;
            }
        if (!cell) {
            engine::Debug::LogWarning("Ran out of Fusion Cells at index: " + std::to_string(i));
            continue;
        }
        cell->referenceCellID = -1;
        cell->isUsed = false;
        // Showing the cell also takes it out of the search for the next round.
        Show(*cell, true);
        SetUpCell(cell, nullptr, nullptr, false);
    }
    UpdateFuseProgress();
    equippingSlotsAvailabilityChanged.Invoke(true);
}

// Brings the bar, texts, button and listeners in line with the number of chosen pets. When that is
// above zero, currentSelectedTier_ and nextFusingPetTier_ must already be set, as both are read
// here.
void PetCanvasController::UpdateFuseProgress() {
    int32_t k = 0;
    for (const auto& c : fusingCellModels_) k += c->referenceCellID != -1 ? 1 : 0;
    // A share from 0 to 1; TogglePetSelection and FuseSelectedPets read it later to tell an empty
    // set from a full one.
    currentFusingProgress_ = static_cast<float>(k) / static_cast<float>(FUSING_AMOUNT);
    if (engine::ui::Slider* bar = fuseProgressBar_.get()) bar->SetValueWithoutNotify(currentFusingProgress_);
    if (engine::ui::Text* next = fuseNextPetTierTMP_.get()) {
        if (k == 0) {
            next->setText("");
        } else {
            next->setText(Upper(EnumNames<PetTier>::Name(nextFusingPetTier_)));
            if (const MenuManager* menu = MenuManager::instance()) next->setColor(menu->GetRarityUIConfig(nextFusingPetTier_).textColor);
        }
    }
    if (k == 0) fusingPetTierCleared.Invoke();
    if (engine::ui::Text* t = fuseProgressTMP_.get()) t->setText(std::to_string(k) + "/" + std::to_string(FUSING_AMOUNT));
    const bool full = k == FUSING_AMOUNT;
    if (engine::ui::Button* b = fusePetsButton_.get()) b->setInteractable(full);
    if (engine::Animator* a = fuseButtonAnimator_.get()) a->SetBool(HASH_FUSE, full);
    if (k > 0) fusingPetSelectedCountChanged.Invoke(currentSelectedTier_, k);
}

// ---- choosing ----------------------------------------------------------------------------------

bool PetCanvasController::CanSelectPet() const {
    // The equip view needs at least one slot cell to exist, the fuse view a fusion cell still
    // without a pet.
    if (isEquippingActive_) return !equipedCellModels_.empty() && GetCurrentEquippedCount() <= MAX_EQUIPPING_AMOUNT;
    return !fusingCellModels_.empty() && GetCurrentFusedCount() < FUSING_AMOUNT;
}

// Hides the slot as well, which returns it to the pool; RefreshEquippingSlots then puts an empty
// slot back in the row.
void PetCanvasController::EmptySlot(PetCellModel& slot) {
    slot.referenceCellID = -1;
    slot.isUsed = false;
    slot.isUnlocked = false;
    Show(slot, false);
}

// Carries out a choice already marked on the cell: isSelected holds the wanted state on entry,
// true to take a slot and false to give it up. This method never writes that flag. A false result
// means that nothing was changed here, as each refusal comes before the first write.
bool PetCanvasController::TogglePetSelection(const std::shared_ptr<PetCellModel>& cell) {
    if (!cell || isFusing_) return false;
    const std::shared_ptr<PetModel> kind = KindOf(*cell);
    if (!kind) return false;  // a kind that no longer exists is never chosen
    PetManager* pets = PetManager::instance();

    if (cell->isSelected && isEquippingActive_) {
        // Only into an owned free slot: a fault elsewhere must never hand out a slot for nothing.
        const DataManager* data = DataManager::instance();
        if (!data || GetCurrentEquippedCount() >= data->GetTotalEquippingSlotsUnlocked()) return false;
        std::shared_ptr<PetCellModel> slot;
        for (const auto& c : equipedCellModels_)
            if (!Shown(*c) || c->referenceCellID == -1) {
                slot = c;
                break;
            }
        if (!slot) return false;
        isWaitingForFirstPetAssign = false;
        Place(*slot, equippedGridHolderTr_.get());
        Show(*slot, true);
        // A newly equipped pet goes to the front of the row, ahead of the empty slots.
        SiblingFirst(*slot);
        slot->isUsed = true;
        slot->isUnlocked = true;
        slot->referenceCellID = cell->cellID;
        SetUpCell(slot, kind, FrameOf(kind->petTier), false);
        if (PetCellController* display = cell->petCellController.get()) display->setAtWork(true);
        if (pets) pets->EquipPet(kind);
    } else if (cell->isSelected) {
        if (kind->petTier == CURRENT_LAST_PET_TIER) return false;
        // The first pet of a set fixes the tier. Progress is a float share, so it is compared with
        // a small bound instead of exactly zero.
        const bool first = currentFusingProgress_ < 0.01f;
        if (!first && kind->petTier != currentSelectedTier_) return false;  // one tier per fuse
        std::shared_ptr<PetCellModel> target;
        for (const auto& c : fusingCellModels_)
            if (!c->isUsed) {
                target = c;
                break;
            }
        if (!target) return false;
        // Both tiers are settled before UpdateFuseProgress runs below, since it shows the next
        // tier's name and reports the selected one.
        if (first) {
            currentSelectedTier_ = kind->petTier;
            fusingPetTierChanged.Invoke(currentSelectedTier_);
            nextFusingPetTier_ = PetManager::GetNextPetTier(currentSelectedTier_);
        }
        target->isUsed = true;
        target->referenceCellID = cell->cellID;
        SetUpCell(target, kind, nullptr, false);
    } else {
        // While a tutorial step is pending a choice cannot be undone, so the guided path cannot
        // run backwards.
        if (performOnboardingStep || isWaitingForFirstPetFuse || isWaitingForFirstPetAssign) return false;
        if (isEquippingActive_) {
            for (const auto& c : equipedCellModels_)
                if (c->referenceCellID == cell->cellID) {
                    EmptySlot(*c);
                    break;
                }
            if (PetCellController* display = cell->petCellController.get()) display->setAtWork(false);
            if (pets) pets->UnEquipPet(kind);
        } else {
            for (const auto& c : fusingCellModels_)
                if (c->referenceCellID == cell->cellID) {
                    EmptyFusionCell(*c);
                    break;
                }
            // Keep the chosen cells first, without gaps.
            for (size_t i = 0; i < fusingCellModels_.size(); ++i) {
                PetCellModel& at = *fusingCellModels_[i];
                if (at.isUsed) continue;
                // Looks for the next used cell to pull forward. If B leaves A B C D, C moves to
                // the second cell and D to the third; then no used cell follows and the loop
                // stops.
                size_t j = i + 1;
                while (j < fusingCellModels_.size() && !fusingCellModels_[j]->isUsed) ++j;
                if (j == fusingCellModels_.size()) break;
                PetCellModel& from = *fusingCellModels_[j];
                at.isUsed = true;
                at.referenceCellID = from.referenceCellID;
                // The kind is read from the old cell's display, so this has to come before that
                // cell is emptied.
                SetUpCell(fusingCellModels_[i], KindOf(from), nullptr, false);
                EmptyFusionCell(from);
            }
        }
    }
    // A light update in place of RefreshUI, which would drop the fusion choice. Arrange follows
    // because cells may have been shown, hidden or reordered.
    if (isEquippingActive_) RefreshEquippingSlots();
    else UpdateFuseProgress();
    Arrange();
    if (DataManager* data = DataManager::instance()) data->Save();
    return true;
}

// ---- fusing ------------------------------------------------------------------------------------

void PetCanvasController::FuseSelectedPets() {
    // Progress is a float, so a full set is tested with a margin; one pet short of five gives 0.8
    // and is turned away.
    if (isFusing_ || currentFusingProgress_ < 0.99f) return;
    // The kinds are taken now: whatever happens to the cells while the routine runs, these fuse.
    std::vector<std::shared_ptr<PetModel>> kinds;
    for (const auto& c : fusingCellModels_)
        if (c->referenceCellID != -1)
            if (std::shared_ptr<PetModel> kind = KindOf(*c)) kinds.push_back(std::move(kind));
    // Cells whose kind can no longer be found were skipped above, so a full bar alone does not
    // guarantee a full set.
    if (static_cast<int32_t>(kinds.size()) != FUSING_AMOUNT) {
        engine::Debug::LogWarning("[PetCanvasController] The fusion cells do not hold five pets; nothing fused.");
        return;
    }
    // Stays set until the routine's last line, which blocks a second fuse and any change of choice
    // meanwhile.
    isFusing_ = true;
    // This controller's object is never hidden, so closing the screen cannot cut the fuse short.
    StartCoroutine(FuseRoutine(std::move(kinds)));
}

engine::Routine PetCanvasController::FuseRoutine(std::vector<std::shared_ptr<PetModel>> kinds) {
    // Only the tutorial's first fuse has these extra pauses around its step report.
    if (isWaitingForFirstPetFuse) {
        co_await engine::WaitForSeconds(0.5f);
        OnboardingSteps::ReportStep();
        co_await engine::WaitForSeconds(1.0f);
    }
    if (engine::Animator* a = fuseViewAnimator_.get()) a->SetTrigger(HASH_FUSE);
    HapticsManager::PlayEvent(SoundEvent::Fuse);
    co_await engine::WaitForSeconds(0.5f);
    // Drains the bar from full to empty over about one second of game time, one step per frame;
    // the clamp catches the last step, which can overshoot.
    float t = 0.0f;
    do {
        t += engine::Time::deltaTime();
        if (engine::ui::Slider* bar = fuseProgressBar_.get()) bar->SetValueWithoutNotify(std::clamp(1.0f - t, 0.0f, 1.0f));
        co_await engine::NextFrame();
    } while (t < 1.0f);
    // The pets are exchanged only after the animation, and from the kinds taken at the start, not
    // from the cells.
    if (PetManager* pets = PetManager::instance()) pets->FusePets(kinds);
    ToggleUI(false);
    co_await engine::WaitForSeconds(0.1f);
    // Comes after the close and a short wait, so the badge calls the player back to the screen
    // with the fused pet.
    ToggleAlertState(true);
    isFusing_ = false;
}

// ---- tutorial hooks ------------------------------------------------------------------------------

Transform* PetCanvasController::GetFirstPetCellTr() {
    // Returns the first visible pet cell and, as a side effect, starts the tutorial's wait:
    // deselecting is blocked, and closing the screen will report a step. With no visible cell the
    // flags stay as they were and the result is null.
    for (const auto& c : petCellModels_)
        if (Shown(*c)) {
            isWaitingForFirstPetAssign = true;
            performOnboardingStep = true;
            return c->cellHolder->transform();
        }
    return nullptr;
}

std::vector<Transform*> PetCanvasController::GetAllPetTierCellTransforms(PetTier _petTier, bool _isTutorial) {
    // Rebuilds first so the cells match the stored roster, which also clears any fusion choice.
    // The transforms belong to pooled cells, so a later refresh may give them to other pets.
    RefreshUI();
    // Written on every call, so a call outside the tutorial also ends a wait left from an earlier
    // one.
    isWaitingForFirstPetFuse = _isTutorial;
    std::vector<Transform*> out;
    for (const auto& c : petCellModels_) {
        if (!Shown(*c)) continue;
        const std::shared_ptr<PetModel> kind = KindOf(*c);
        if (kind && kind->petTier == _petTier) out.push_back(c->cellHolder->transform());
    }
    return out;
}

Transform* PetCanvasController::GetFusePetsButtonTr() const {
    const engine::ui::Button* b = fusePetsButton_.get();
    // The second child is the one handed out, so a button with fewer than two children gives null.
    if (!b || b->transform()->childCount() < 2) return nullptr;
    return b->transform()->GetChild(1);
}

}  // namespace game
