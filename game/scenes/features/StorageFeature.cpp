// Storage: the pet storage screen opened by the HUD's pets button (content/ui/storage.json) and its
// slot purchase pop-up (content/ui/slotshop.json), through StorageBuilder; the screen in the dump.
#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/core/EnumNames.h"
#include "game/pets/PetContent.h"
#include "game/progress/DataManager.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/PetCanvasController.h"
#include "game/ui/PetCellController.h"
#include "game/ui/PurchaseSlotPanelController.h"
#include "game/ui/StorageBuilder.h"
#include "game/ui/widgets/LayoutReader.h"

namespace game {

namespace {

// Opens the storage layout once and uses it for two checks: the general layout check, then the
// storage screen's own parameters.
void LoadLayouts(const ContentOpener& open, ContentDefs& out) {
    const ContentNode storage = open.Open("ui/storage");
    LayoutReader::Check(storage, out.Get<LayoutStyles>());
    // CheckParams runs only on an object, so a layout that is absent or of the wrong kind never
    // reaches it.
    if (storage.isObject()) StorageBuilder::CheckParams(storage);
    LayoutReader::Check(open.Open("ui/slotshop"), out.Get<LayoutStyles>());
}

void Build(SceneContext& ctx) {
    if (!ctx.hud.canvas) return;
    // The returned screen may be null, which is why the condition below tests it together with the
    // pets.
    PetCanvasController* screen = StorageBuilder::Build(ctx.hud.canvas->transform(), ctx.hud.petControlButton, LayoutStyles::Load());
    // Each kind's fur colour goes behind its picture in the cells.
    if (const PetsDef* pets = ctx.content->Find<PetsDef>(); screen && pets) {
        // The loop number serves both as the index into `tiers` and as the PetTier value, so the
        // enum's values and the order of `tiers` have to agree.
        for (int32_t t = 0; t < PetsDef::kTierCount; ++t) {
            std::vector<engine::Color> colours;
            // Colours are added in the order of the tier's kinds, so a colour's place in the list
            // equals its kind's place in the tier. Reordering or skipping kinds here would put the
            // wrong colour behind a picture.
            for (const PetKindDef& kind : pets->tiers[static_cast<size_t>(t)]) colours.push_back(kind.look.fur);
            screen->setKindColours(static_cast<PetTier>(t), std::move(colours));
        }
    }
}

// Describes one storage cell. The controller and the holder are tested separately, so a cell
// lacking either still gives a full entry with stand-by values: an empty name or tier, index -1,
// count 0 and false flags.
nlohmann::json CellJson(const PetCellModel& cell) {
    const PetCellController* display = cell.petCellController.get();
    const engine::GameObject* go = cell.cellHolder.get();
    return {{"name", go ? go->name() : std::string()},
            {"cellID", cell.cellID},
            {"tier", display ? ToString(display->rosterTier()) : std::string()},
            {"index", display ? display->rosterIndex() : -1},
            {"count", display ? display->copyCount() : 0},
            {"equipped", display && display->atWork()},
            {"selected", cell.isSelected},
            {"unlocked", cell.isUnlocked},
            {"selectable", display && display->isSelectable()}};
}

// Only reads the screen. Without one `storage` is null, which differs from a closed screen, where
// it is an object with `open` false.
void Dump(nlohmann::json& out) {
    auto* screen = engine::SceneManager::FindObjectOfType<PetCanvasController>();
    if (!screen) {
        out["storage"] = nullptr;
        return;
    }
    const DataManager* data = engine::SceneManager::FindObjectOfType<DataManager>();
    nlohmann::json cells = nlohmann::json::array();
    // Cells whose object is gone or switched off are left out, so the list can be shorter than
    // petCellModels.
    for (const auto& c : screen->petCellModels())
        if (const engine::GameObject* go = c->cellHolder.get(); go && go->activeSelf()) cells.push_back(CellJson(*c));
    nlohmann::json slotCells = nlohmann::json::array();
    // Counts the listed slots only, in model order: with the second of four slots hidden, the
    // others get 0, 1 and 2. A referenceCellID of -1 marks a slot that holds no pet.
    int32_t k = 0;
    for (const auto& c : screen->equipedCellModels())
        if (const engine::GameObject* go = c->cellHolder.get(); go && go->activeSelf())
            slotCells.push_back({{"k", k++}, {"name", go->name()}, {"used", c->referenceCellID != -1}, {"unlocked", c->isUnlocked},
                                 {"ref", c->referenceCellID}});
    // The grid as the player sees it, left to right and top to bottom: k is the slot's place there
    // (the harness's SlotCell_<k>).
    std::vector<const PetCellModel*> shown;
    // The same filter as for slotCells, so both lists hold the same slots and differ only in
    // order. It also ensures that the sort below finds a holder on each entry.
    for (const auto& c : screen->equipedCellModels())
        if (const engine::GameObject* go = c->cellHolder.get(); go && go->activeSelf()) shown.push_back(c.get());
    // Sibling index decides the place in the grid. If models A, B and C have indices 2, 0 and 1,
    // `slots` numbers them B 0, C 1, A 2, while `slotCells` keeps A 0, B 1, C 2. The stable sort
    // leaves equal indices in model order.
    std::stable_sort(shown.begin(), shown.end(), [](const PetCellModel* a, const PetCellModel* b) {
        return a->cellHolder->transform()->GetSiblingIndex() < b->cellHolder->transform()->GetSiblingIndex();
    });
    nlohmann::json slots = nlohmann::json::array();
    for (size_t i = 0; i < shown.size(); ++i)
        slots.push_back({{"k", static_cast<int32_t>(i)}, {"used", shown[i]->referenceCellID != -1},
                         {"unlocked", shown[i]->isUnlocked}, {"ref", shown[i]->referenceCellID}});
    nlohmann::json fuseCells = nlohmann::json::array();
    // No filter here: each fusing cell gives its reference ID, so positions match
    // fusingCellModels.
    for (const auto& c : screen->fusingCellModels()) fuseCells.push_back(c->referenceCellID);
    nlohmann::json slotPanel = nullptr;
    if (const PurchaseSlotPanelController* p = screen->purchaseEquipSlotPanelController())
        slotPanel = {{"open", p->IsPopUpActive()}, {"price", p->currentPrice()}, {"canPurchase", p->canPurchase()}};
    // Brings the lists together with the screen's own state. The lists are moved in, so they must
    // not be read after this. The result tier is asked for only when at least one pet is in the
    // fuse; otherwise it is an empty string.
    out["storage"] = {
        {"open", screen->IsUIActive()},
        {"view", screen->isEquippingActive() ? "Equip" : "Fuse"},
        {"slotsOwned", data ? data->GetTotalEquippingSlotsUnlocked() : 0},
        {"slotsUsed", screen->GetCurrentEquippedCount()},
        {"nextSlotPrice", screen->GetNextEquipSlotUnlockPrice()},
        {"alert", screen->alertShown()},
        {"fusing", screen->isFusing()},
        {"cells", std::move(cells)},
        {"slots", std::move(slots)},
        {"slotCells", std::move(slotCells)},
        {"fuse",
         {{"cells", std::move(fuseCells)},
          {"count", screen->GetCurrentFusedCount()},
          {"tierResult", screen->GetCurrentFusedCount() > 0 ? ToString(screen->nextFusingPetTier()) : std::string()},
          {"progress", screen->currentFusingProgress()}}},
        {"slotPanel", std::move(slotPanel)},
    };
}

}  // namespace

const Feature& StorageFeature() {
    // Has no content file or load step of its own; the two layouts are checked through loadMore
    // alone.
    static const Feature f{.name = "storage", .loadMore = &LoadLayouts, .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
