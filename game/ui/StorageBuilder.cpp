/*
 * Turns the storage layout into a working screen: LayoutBuilder makes the elements, and Build
 * looks them up by path, hands them to a PetCanvasController and binds the clicks. MakeCell serves
 * both the fixed row of fusion cells and the factory the controller keeps for making cells later.
 * The slot pop-up has its own layout and controller, which is passed to the screen's controller.
 * CheckParams goes over the same params that Build reads, but only reports on them, so a change to
 * a key must be made in both.
 */
#include "game/ui/StorageBuilder.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include <nlohmann/json.hpp>
#include "game/content/ContentNode.h"
#include "game/core/EnumNames.h"
#include "game/ui/PetCanvasController.h"
#include "game/ui/PetCellController.h"
#include "game/ui/PurchaseSlotPanelController.h"
#include "game/ui/widgets/LayoutBuilder.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using namespace engine::ui;

namespace {

// CheckParams loops over these names, while Build spells each one out as params.petGrid and so on;
// a new grid has to be added in both places.
constexpr const char* kGrids[] = {"petGrid", "slotGrid", "fuseGrid"};

// The grid comes in by value holding the defaults. Each number is looked up by its own path, such
// as params.petGrid.cellSize[0], with the default as fallback, and fields without a key here pass
// through unchanged.
PetCanvasController::CellGrid ReadGrid(const ContentReader& f, const std::string& at, PetCanvasController::CellGrid g) {
    g.columns = f.Int(at + ".columns", g.columns);
    g.cellSize = {f.Float(at + ".cellSize[0]", g.cellSize.x), f.Float(at + ".cellSize[1]", g.cellSize.y)};
    g.spacing = {f.Float(at + ".spacing[0]", g.spacing.x), f.Float(at + ".spacing[1]", g.spacing.y)};
    g.padding = {f.Float(at + ".padding[0]", g.padding.x), f.Float(at + ".padding[1]", g.padding.y)};
    return g;
}

// Falls back twice: to the default name when the layout gives none, and to the default's sprite
// when the given name finds no sprite. The result is still null if the default is not found
// either.
SpritePtr ReadSprite(const ContentReader& f, const std::string& at, const char* def) {
    SpritePtr s = LayoutReader::FindSprite(f.String(at, def));
    return s ? s : LayoutReader::FindSprite(def);
}

// One cell from the layout's "cell" part, its display bound to the part's elements.
GameObject* MakeCell(const LayoutFile& file, Transform* parent) {
    // The paths below are relative to the cell part. A part without a root gives null, which
    // callers must handle. TierMark is looked up with Find where the others use Require, so a cell
    // without it is accepted and simply gets no mark.
    BuiltLayout cell = LayoutBuilder::BuildPart(file, "cell", parent);
    GameObject* root = cell.root();
    if (!root) return nullptr;
    auto* display = root->AddComponent<PetCellController>();
    display->setCellFrameIMG(cell.Require<Image>("Frame", "the cell's frame"));
    display->setPetIconBGIMG(cell.Require<Image>("IconBG", "the pet picture's background"));
    display->setPetIconIMG(cell.Require<Image>("Icon", "the pet picture"));
    display->setPetNameTMP(cell.Require<Text>("NamePlate/Name", "the pet's name"));
    display->setPetTierTMP(cell.Require<Text>("Tier", "the pet's tier"));
    if (GameObject* mark = cell.Find("TierMark")) display->setTierMarkTMP(mark->GetComponent<Text>());
    display->setSelectedHolder(cell.Require("Selected", "the equipped tick"));
    display->setLockedIndicator(cell.Require("Locked", "the lock mark"));
    return root;
}

void BuildSlotPanel(Transform* canvasRoot, const LayoutStyles& styles, PetCanvasController* screen) {
    // Read on the first call and kept until the program ends, so the styles given to a later call
    // do not change it.
    static const LayoutFile file = LayoutReader::Read("slotshop", styles);
    BuiltLayout layout = LayoutBuilder::Build(file, canvasRoot, true);
    GameObject* root = layout.root();
    if (!root) return;
    auto* panel = root->AddComponent<PurchaseSlotPanelController>();
    panel->setTitleTMP(layout.Require<Text>("Card/Header/Title", "the slot pop-up's title"));
    panel->setDescriptionTMP(layout.Require<Text>("Card/Description", "the slot pop-up's description"));
    panel->setIconImg(layout.Require<Image>("Card/Icon", "the slot pop-up's picture"));
    panel->setPurchaseButton(layout.Require<Button>("Card/BuySlotButton", "buying a slot"));
    panel->setButtonTMP(layout.Require<Text>("Card/BuySlotButton/Label", "the slot price"));
    // The click handlers hold this Ref and test it at each press, in place of keeping the bare
    // panel pointer.
    const engine::Ref<PurchaseSlotPanelController> ref(panel);
    layout.OnClick("Card/BuySlotButton", panel, [ref] {
        if (PurchaseSlotPanelController* p = ref.get()) p->OnPurchaseButtonCallback();
    });
    layout.OnClick("Card/SlotCloseButton", panel, [ref] {
        if (PurchaseSlotPanelController* p = ref.get()) p->DeactivatePopUp();
    });
    screen->setPurchaseEquipSlotPanelController(panel);
}

}  // namespace

void StorageBuilder::CheckGridVectors(const ContentNode& grid) {
    for (const char* vec : {"cellSize", "spacing", "padding"}) {
        const ContentNode v = grid[vec];
        if (!v.present()) continue;
        // The size is settled before the elements are indexed. A wrong shape is reported once
        // against the vector's key, and a wrong number against its own element.
        if (!v.isArray() || v.value()->size() != 2) {
            grid.Report(vec, "expected [x, y]");
            continue;
        }
        for (size_t i = 0; i < 2; ++i) {
            const ContentNode e = v[i];
            const nlohmann::json* n = e.value();
            // The order of the tests matters: get<double> throws on a value that is not a number,
            // so the type is checked first. [232, 286] passes, as do fractions and both ends of
            // the range, while [232, -1] reports only its second element.
            if (!n || !n->is_number() || n->get<double>() < 0 || n->get<double>() > 2000)
                e.Report("expected a number from 0 to 2000");
        }
    }
}

void StorageBuilder::CheckParams(const ContentNode& layout) {
    const ContentNode params = layout["params"];
    if (!params.ExpectObject()) return;
    const ContentNode titles = params["titles"];
    // The strings read here are dropped; Build reads them again with its own defaults. Titles may
    // be left out altogether, since the block is entered only when they are present.
    if (titles.present() && titles.ExpectObject())
        for (const char* key : {"equip", "fuse"}) titles.String(key, "", 32);
    params.Int("initialEquipSlotsUnlocked", PetCanvasController::kDefaultInitialSlots, 1,
               PetCanvasController::MAX_EQUIPPING_AMOUNT);
    // An absent key yields "Frame", the same name Build falls back to, so the fallback is looked
    // up as well.
    for (const char* key : {"cellFrame", "emptyFrame"})
        if (const std::string name = params.String(key, "Frame", 64); !LayoutReader::IsSprite(name))
            params[key].Unknown("sprite", name);
    for (const char* key : kGrids) {
        const ContentNode grid = params[key];
        if (!grid.present()) continue;
        if (!grid.ExpectObject()) continue;
        // The fallback of 1 serves this check only; Build starts from 4, 3 and 5 columns for the
        // pet, slot and fuse grids.
        grid.Int("columns", 1, 1, 12);
        CheckGridVectors(grid);
    }
    const ContentNode slot = params["slotPanel"];
    if (slot.present() && slot.ExpectObject())
        for (const char* key : {"title", "description"}) slot.String(key, "", 96);
}

PetCanvasController* StorageBuilder::Build(Transform* canvasRoot, GameObject* petControlButton, const LayoutStyles& styles) {
    if (!canvasRoot) return nullptr;
    // The cell factory builds from the file long after this call: it shares the file.
    const auto file = std::make_shared<const LayoutFile>(LayoutReader::Read("storage", styles));
    // A reference into the shared file, which the local pointer keeps alive for the whole call.
    const ContentReader& f = file->file;
    BuiltLayout screen = LayoutBuilder::Build(*file, canvasRoot);

    // The controller has its own object, never hidden: the fuse routine it runs outlives the screen.
    GameObject* host = GameObject::Create("PetCanvasController");
    // Made inactive before the component is added and activated only after the last binding, so
    // the controller is never active with half of its fields set. New bindings belong before that
    // final SetActive.
    host->SetActive(false);
    auto* c = host->AddComponent<PetCanvasController>();
    c->initialEquipSlotsUnlocked = f.Int("params.initialEquipSlotsUnlocked", PetCanvasController::kDefaultInitialSlots);
    const SpritePtr frame = ReadSprite(f, "params.cellFrame", "Frame");
    // One entry per tier in the order of the enum, all with the same frame, so an entry's index
    // equals its tier's number.
    for (int32_t t = 0; t < EnumNames<PetTier>::kCount; ++t) c->petTierCellFrameModels.push_back({static_cast<PetTier>(t), frame});
    c->whiteFrame = ReadSprite(f, "params.emptyFrame", "Frame");
    c->setPageTitles(f.String("params.titles.equip", "EQUIP"), f.String("params.titles.fuse", "FUSE"));
    c->setSlotPanelTexts(f.String("params.slotPanel.title", "PURCHASE SLOT"),
                         f.String("params.slotPanel.description", "PURCHASE NEW SLOT TO EQUIP MORE PETS!"));
    PetCanvasController::CellGrid petGrid = ReadGrid(f, "params.petGrid", {4, {232, 286}, {18, 22}, {24, 20}, true});
    // Set in code because ReadGrid has no key for it; a layout can't change it.
    petGrid.fitHeight = true;
    const PetCanvasController::CellGrid slotGrid = ReadGrid(f, "params.slotGrid", {3, {300, 250}, {30, 26}, {60, 0}, false});
    const PetCanvasController::CellGrid fuseGrid = ReadGrid(f, "params.fuseGrid", {5, {184, 230}, {18, 0}, {38, 0}, false});

    // Without a root the bindings, the cell factory and the pets button are all skipped, yet the
    // slot pop-up is still built and the controller is still activated and returned.
    if (GameObject* root = screen.root()) {
        c->setMainUIHolder(root);
        if (GameObject* back = screen.Require("StorageBackButton", "closing the storage screen")) c->setBackButtonTr(back->transform());
        c->setPageTitleTMP(screen.Require<Text>("Header/PageTitle", "the page title"));
        c->setTabButtons(screen.Require<Button>("EquipTab", "the equip view"), screen.Require<Button>("FuseTab", "the fuse view"));
        c->setEquipUIHolder(screen.Require("EquipView", "the equip view"));
        if (GameObject* g = screen.Require("EquipView/SlotGrid", "the equip slots")) c->setEquippedGridHolderTr(g->transform(), slotGrid);
        if (GameObject* g = screen.Require("PetList", "the pets in the equip view")) c->setEquipAllPetsHolderTr(g->transform(), petGrid);
        c->setFuseUIHolder(screen.Require("FuseView", "the fuse view"));
        if (GameObject* g = screen.Require("FusePetList", "the pets in the fuse view")) c->setFuseAllPetsHolderTr(g->transform());
        c->setFuseProgressBar(screen.Require<Slider>("FuseProgressBar", "the fuse progress"));
        c->setFuseProgressTMP(screen.Require<Text>("FuseProgressLabel", "the chosen count"));
        c->setFuseNextPetTierTMP(screen.Require<Text>("FuseNextTier", "the tier the fuse gives"));
        c->setFusePetsButton(screen.Require<Button>("FuseButton", "fusing"));
        // The five fusion cells, built once and kept in place.
        if (GameObject* holder = screen.Require("FuseView/FuseCells", "the fusion cells")) {
            PetCanvasController::CellList cells;
            // Stops at the first cell that can't be built, so the list may hold fewer than
            // FUSING_AMOUNT cells, but it has no null entries.
            for (int32_t k = 0; k < PetCanvasController::FUSING_AMOUNT; ++k) {
                GameObject* go = MakeCell(*file, holder->transform());
                if (!go) break;
                go->setName("FuseCell." + std::to_string(k));
                auto cell = std::make_shared<PetCellModel>();
                // All the fusion cells share the id -1 and do not use their index k; the index
                // appears only in the object's name.
                cell->cellID = -1;
                cell->isUnlocked = true;
                cell->cellHolder.reset(go);
                // MakeCell adds the PetCellController before it returns a root, so this lookup
                // finds one and the next line can use it directly.
                cell->petCellController.reset(go->GetComponent<PetCellController>());
                cell->petCellController->setCanvas(c);
                cells.push_back(std::move(cell));
            }
            // Has to follow the loop, since arranging is given only the holder and the cells must
            // already be under it. With the default grid, five cells 184 wide and four gaps of 18
            // span 5 * 184 + 4 * 18 = 992.
            PetCanvasController::ArrangeCells(holder->transform(), fuseGrid);
            c->setFusingCellModels(std::move(cells));
        }
        c->setCellFactory([file](Transform* parent) { return MakeCell(*file, parent); });

        // The handlers below share this Ref and test it at each press. The back button and both
        // tabs also do nothing while a fuse is running, so the player can't close the screen or
        // change the view halfway through one.
        const engine::Ref<PetCanvasController> ref(c);
        screen.OnClick("StorageBackButton", c, [ref] {
            if (PetCanvasController* s = ref.get(); s && !s->isFusing()) s->ToggleUI(false);
        });
        screen.OnClick("EquipTab", c, [ref] {
            if (PetCanvasController* s = ref.get(); s && !s->isFusing()) s->ToggleViewMode(true);
        });
        screen.OnClick("FuseTab", c, [ref] {
            if (PetCanvasController* s = ref.get(); s && !s->isFusing()) s->ToggleViewMode(false);
        });
        // The pets button is not part of this layout, so its handler is added straight to onClick
        // with the controller as listener. A press while the screen is open is ignored; it does
        // not close it. The alert badge is a part of the storage file, but is placed under the
        // button.
        if (petControlButton) {
            if (auto* open = petControlButton->GetComponent<Button>())
                open->onClick.Add(c, [ref] {
                    if (PetCanvasController* s = ref.get(); s && !s->IsUIActive()) s->ToggleUI(true);
                });
            c->setAlertIndicatorHolder(LayoutBuilder::BuildPart(*file, "alert", petControlButton->transform()).root());
        }
    }
    // Comes after the screen's own build so that the pop-up lies above it, and needs the
    // controller to exist, because the panel is handed to it.
    BuildSlotPanel(canvasRoot, styles, c);
    host->SetActive(true);
    return c;
}

}  // namespace game
