// The pet storage screen and fusing: the equip view's cells and six slots from the roster, equip and
// unequip through the cells keeping farmingAmount, the slot price and the slot pop-up (the balance
// checked again at the press), the alert badge against owned copies, cells of kinds that no longer
// exist, the fuse view's one-tier choice with its packing and progress, and a fuse of five Commons
// into one Rare that the save holds either side of, never half-way; FusePets refusing lists that are
// not five of one tier; the fusing tutorial's start and end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/core/OnboardingSteps.h"
#include "game/core/TextResources.h"
#include "game/pets/PetBuilder.h"
#include "game/pets/PetManager.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PetCanvasController.h"
#include "game/ui/PetCellController.h"
#include "game/ui/PurchaseSlotPanelController.h"
#include "game/ui/StorageBuilder.h"
#include "game/ui/widgets/BackdropTap.h"
#include "game/ui/widgets/LayoutReader.h"
#include "tests/game/progress/ProgressTestBase.h"
#include "tests/game/pets/PetTestSupport.h"

using namespace game;
using engine::GameObject;

namespace {

using game::testing::Kind;

// Four Common kinds, two Rare, one Epic, one Legendary.
PetsDef Kinds() {
    PetsDef d;
    d.tiers[0] = {Kind("Bunny", PetTier::Common), Kind("Kitten", PetTier::Common), Kind("Puppy", PetTier::Common),
                  Kind("Hamster", PetTier::Common)};
    d.tiers[1] = {Kind("Otter", PetTier::Rare), Kind("Koala", PetTier::Rare)};
    d.tiers[2] = {Kind("Lynx", PetTier::Epic)};
    d.tiers[3] = {Kind("Griffin", PetTier::Legendary)};
    return d;
}

std::shared_ptr<StoredPetData> Record(PetTier tier, int32_t index, int32_t amount, int32_t farming = 0, bool unlocked = true) {
    auto r = std::make_shared<StoredPetData>();
    r->petTier = tier;
    r->petIndex = index;
    r->isUnlocked = unlocked;
    r->petAmount = amount;
    r->farmingAmount = farming;
    return r;
}

// Records what the screens tell the tutorial guide.
struct RecordingGuide : OnboardingSteps {
    int steps = 0, ends = 0;
    void DidPerformStep() override { ++steps; }
    void EndTutorialSteps() override { ++ends; }
};

class PetStorageTest : public game::testing::PetProgressTestBase {
protected:
    void SetUp() override {
        ProgressTestBase::SetUp();
        engine::Random::InitState(5);
        engine::NavMesh::Clear();
        MarkLaunchedBefore();
        StartProgress();
        GameObject::Create("Money")->AddComponent<MoneyManager>();
        GameObject::Create("Menu")->AddComponent<MenuManager>()->setRarityUIConfigs(
            {{PetTier::Common, engine::Color::white()}, {PetTier::Rare, engine::Color::Hex(0x4fb3ff)},
             {PetTier::Epic, engine::Color::Hex(0xc06cff)}, {PetTier::Legendary, engine::Color::Hex(0xffb22e)}});
        GameObject::Create("Player")->AddComponent<PlayerCharacterController>();
    }
    void TearDown() override {
        OnboardingSteps::Unregister(&guide);
        engine::NavMesh::Clear();
        ProgressTestBase::TearDown();
    }
    void ResetSingletons() override {
        PetProgressTestBase::ResetSingletons();
        PetCanvasController::ResetSingletonForTests();
        PlayerCharacterController::ResetSingletonForTests();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    RecordList<StoredPetData>& Roster() { return *DataManager::instance()->GetPetData(); }
    const StoredPetData& At(PetTier tier, int32_t index) {
        for (const auto& r : Roster())
            if (r->petTier == tier && r->petIndex == index) return *r;
        static const StoredPetData none{};
        ADD_FAILURE() << "no record";
        return none;
    }
    void SetMoney(float m) {
        MoneyManager* money = MoneyManager::instance();
        money->AddMoney(m - money->currentMoney());
    }

    // The roster given, the pets and the screen built on a bare canvas; their start steps and the
    // pets' load have run.
    void Build(std::vector<std::shared_ptr<StoredPetData>> roster) {
        Roster() = std::move(roster);
        pets = PetBuilder::BuildManager(nullptr, Kinds());
        GameObject* canvas = engine::ui::CreateCanvas("Canvas")->gameObject();
        GameObject* button = GameObject::Create("PetControlButton", canvas->transform());
        button->AddComponent<engine::ui::Button>();
        screen = StorageBuilder::Build(canvas->transform(), button, LayoutStyles::Load());
        Frames(15);
    }

    std::vector<std::shared_ptr<PetCellModel>> Shown(const PetCanvasController::CellList& cells) const {
        std::vector<std::shared_ptr<PetCellModel>> out;
        for (const auto& c : cells)
            if (c->cellHolder && c->cellHolder->activeSelf()) out.push_back(c);
        return out;
    }
    std::vector<std::shared_ptr<PetCellModel>> PetCells() const { return Shown(screen->petCellModels()); }
    // The shown pet cells of a kind, in cell order.
    std::vector<std::shared_ptr<PetCellModel>> CellsOf(PetTier tier, int32_t index) const {
        std::vector<std::shared_ptr<PetCellModel>> out;
        for (const auto& c : PetCells())
            if (c->petCellController->rosterTier() == tier && c->petCellController->rosterIndex() == index) out.push_back(c);
        return out;
    }
    static bool Pressable(const std::shared_ptr<PetCellModel>& c) { return c->petCellController->mainButton()->interactable(); }
    // A tap on the cell, as a finger makes it (nothing when its button is off).
    static void Tap(const std::shared_ptr<PetCellModel>& c) { c->petCellController->mainButton()->Press(); }
    int32_t LockedSlots() const {
        int32_t n = 0;
        for (const auto& c : Shown(screen->equipedCellModels())) n += c->isUnlocked ? 0 : 1;
        return n;
    }

    PetManager* pets = nullptr;
    PetCanvasController* screen = nullptr;
    RecordingGuide guide;
};

TEST_F(PetStorageTest, EquipViewShowsACellPerCopyAndSixSlots) {
    Build({Record(PetTier::Common, 0, 3, 1), Record(PetTier::Common, 1, 1), Record(PetTier::Rare, 1, 0, 0, false)});
    EXPECT_EQ(DataManager::instance()->GetTotalEquippingSlotsUnlocked(), 4);  // raised from 1 at start
    screen->ToggleUI(true);
    ASSERT_TRUE(screen->IsUIActive());
    const auto cells = PetCells();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0]->cellHolder->name(), "PetCell.Common.0");
    EXPECT_EQ(cells[1]->cellHolder->name(), "PetCell.Common.0.1");
    EXPECT_EQ(cells[3]->cellHolder->name(), "PetCell.Common.1");
    EXPECT_TRUE(cells[0]->isSelected);  // the copy at work
    EXPECT_FALSE(cells[1]->isSelected);
    EXPECT_EQ(cells[0]->petCellController->copyCount(), 3);
    // A cell stands for one copy: none of the three Bunny cells reads a count of them.
    for (size_t i = 0; i < 3; ++i) {
        std::vector<engine::ui::Text*> labels;
        cells[i]->cellHolder->GetComponentsInChildren(labels);
        for (const engine::ui::Text* t : labels) EXPECT_EQ(t->text().find("x3"), std::string::npos) << t->text();
    }

    const auto slots = Shown(screen->equipedCellModels());
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_EQ(slots[0]->cellHolder->name(), "SlotCell.0");
    EXPECT_EQ(slots[0]->referenceCellID, cells[0]->cellID);
    EXPECT_EQ(screen->GetCurrentEquippedCount(), 1);
    EXPECT_EQ(LockedSlots(), 2);
    EXPECT_FLOAT_EQ(screen->GetNextEquipSlotUnlockPrice(), 25000.0f);
}

TEST_F(PetStorageTest, CellsEquipAndUnequipKeepingFarmingAmountAndFullSlotsStopTheRest) {
    Build({Record(PetTier::Common, 0, 5, 1), Record(PetTier::Common, 1, 1)});
    screen->ToggleUI(true);
    auto bunnies = CellsOf(PetTier::Common, 0);
    ASSERT_EQ(bunnies.size(), 5u);

    Tap(bunnies[1]);
    EXPECT_TRUE(bunnies[1]->isSelected);
    EXPECT_EQ(At(PetTier::Common, 0).farmingAmount, 2);
    EXPECT_EQ(ReadSave().storedPetDatas->at(0)->farmingAmount, 2);
    EXPECT_EQ(screen->GetCurrentEquippedCount(), 2);
    Tap(bunnies[1]);
    EXPECT_FALSE(bunnies[1]->isSelected);
    EXPECT_EQ(At(PetTier::Common, 0).farmingAmount, 1);
    EXPECT_EQ(ReadSave().storedPetDatas->at(0)->farmingAmount, 1);

    // Four owned slots full: no unchosen cell takes a tap; a bought slot frees them at once.
    for (int i = 1; i <= 3; ++i) Tap(bunnies[static_cast<size_t>(i)]);
    EXPECT_EQ(At(PetTier::Common, 0).farmingAmount, 4);
    EXPECT_FALSE(Pressable(bunnies[4]));
    EXPECT_TRUE(Pressable(bunnies[3]));  // a chosen one can still be taken back
    Tap(bunnies[4]);
    EXPECT_EQ(At(PetTier::Common, 0).farmingAmount, 4);

    SetMoney(30000);
    screen->TryToPurchaseEquipSlot();
    PurchaseSlotPanelController* panel = screen->purchaseEquipSlotPanelController();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsPopUpActive());
    EXPECT_FLOAT_EQ(panel->currentPrice(), 25000.0f);
    EXPECT_TRUE(panel->canPurchase());
    panel->OnPurchaseButtonCallback();
    EXPECT_FALSE(panel->IsPopUpActive());
    EXPECT_FLOAT_EQ(MoneyManager::instance()->currentMoney(), 5000.0f);
    EXPECT_EQ(DataManager::instance()->GetTotalEquippingSlotsUnlocked(), 5);
    EXPECT_EQ(LockedSlots(), 1);
    EXPECT_TRUE(Pressable(bunnies[4]));
    Tap(bunnies[4]);
    EXPECT_EQ(At(PetTier::Common, 0).farmingAmount, 5);
}

TEST_F(PetStorageTest, SlotPriceGrowsAsSlotsRunOut) {
    Build({});
    const std::pair<int32_t, float> cases[] = {{1, 10000.0f}, {2, 12500.0f}, {3, 50000.0f / 3.0f},
                                               {4, 25000.0f}, {5, 50000.0f}, {6, -1.0f}};
    for (const auto& [owned, price] : cases) {
        DataManager::instance()->SetTotalEquippingSlotsUnlocked(owned);
        EXPECT_FLOAT_EQ(screen->GetNextEquipSlotUnlockPrice(), price) << owned << " owned";
    }
    // Every slot owned: no pop-up, and a late unlock does not pass six.
    screen->TryToPurchaseEquipSlot();
    EXPECT_FALSE(screen->purchaseEquipSlotPanelController()->IsPopUpActive());
    screen->EquipSlotUnlocked();
    EXPECT_EQ(DataManager::instance()->GetTotalEquippingSlotsUnlocked(), 6);
}

TEST_F(PetStorageTest, SlotPopUpChecksTheBalanceAgainAtThePress) {
    Build({});
    SetMoney(30000);
    screen->TryToPurchaseEquipSlot();
    PurchaseSlotPanelController* panel = screen->purchaseEquipSlotPanelController();
    EXPECT_TRUE(panel->canPurchase());
    SetMoney(20000);  // spent elsewhere while the pop-up was open
    panel->OnPurchaseButtonCallback();
    EXPECT_FLOAT_EQ(MoneyManager::instance()->currentMoney(), 20000.0f);
    EXPECT_EQ(DataManager::instance()->GetTotalEquippingSlotsUnlocked(), 4);
    EXPECT_FALSE(panel->canPurchase());
    SetMoney(100);
    screen->TryToPurchaseEquipSlot();
    EXPECT_FALSE(panel->canPurchase());
}

// The slot pop-up counts as an open full-screen interface of its own: the storage screen closing
// under it leaves the joystick and markers held back, and each way of closing it (its button, its
// backdrop, a purchase) takes it out again.
TEST_F(PetStorageTest, SlotPopUpIsFullScreenUntilClosedByAnyWay) {
    MenuManager::ClearFullScreenUIState();
    Build({});
    PurchaseSlotPanelController* panel = screen->purchaseEquipSlotPanelController();
    ASSERT_NE(panel, nullptr);
    engine::Transform* root = panel->transform();
    auto* closeButton = root->Find("Card/SlotCloseButton")->gameObject()->GetComponent<engine::ui::Button>();
    auto* backdrop = root->Find("Backdrop")->gameObject()->GetComponent<game::BackdropTap>();
    ASSERT_NE(closeButton, nullptr);
    ASSERT_NE(backdrop, nullptr);
    const struct {
        const char* way;
        std::function<void()> close;
        int32_t slotsAfter;
    } ways[] = {
        {"close button", [&] { closeButton->Press(); }, 4},
        {"backdrop", [&] { backdrop->OnPointerClick({}); }, 4},
        {"purchase", [&] { panel->OnPurchaseButtonCallback(); }, 5},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        DataManager::instance()->SetTotalEquippingSlotsUnlocked(4);
        SetMoney(30000);
        screen->ToggleUI(true);
        screen->TryToPurchaseEquipSlot();
        ASSERT_TRUE(panel->IsPopUpActive());
        screen->ToggleUI(false);
        EXPECT_TRUE(MenuManager::IsFullScreenUIOpen());
        std::vector<bool> told;
        MenuManager::onFullScreenUIStateChanged.Add(this, [&told](bool open) { told.push_back(open); });
        w.close();
        MenuManager::onFullScreenUIStateChanged.Remove(this);
        EXPECT_FALSE(panel->IsPopUpActive());
        EXPECT_FALSE(MenuManager::IsFullScreenUIOpen());
        EXPECT_EQ(told, std::vector<bool>{false});
        EXPECT_EQ(DataManager::instance()->GetTotalEquippingSlotsUnlocked(), w.slotsAfter);
    }
}

// A long list (sixty copies of every tier) scrolled to its end shows its last row whole, inside the
// list and above a tall phone's gesture bar; a drag moves the list with the finger from the first
// pixel (no jump), and a pull past the end springs back to the same place.
TEST_F(PetStorageTest, LastRowOfALongListScrollsFullyIntoView) {
    Build({Record(PetTier::Common, 0, 20), Record(PetTier::Common, 1, 15), Record(PetTier::Rare, 0, 10),
           Record(PetTier::Rare, 1, 8), Record(PetTier::Epic, 0, 4), Record(PetTier::Legendary, 0, 3)});
    const int savedW = engine::Screen::width(), savedH = engine::Screen::height();
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 2400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        screen->ToggleUI(true);
        auto* scroll = engine::SceneManager::FindObjectOfType<engine::ui::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        auto* canvas = scroll->GetComponentInParent<engine::ui::Canvas>();
        ASSERT_NE(canvas, nullptr);
        canvas->UpdateLayout();
        Frames(2);
        ASSERT_EQ(scroll->gameObject()->name(), "PetScroll");
        engine::ui::RectTransform* content = scroll->content();
        ASSERT_NE(content, nullptr);
        ASSERT_EQ(PetCells().size(), 60u);
        scroll->setVerticalNormalizedPosition(0.0f);
        Frames(1);
        canvas->UpdateLayout();
        // The lowest cell shown (the last Legendary copy), in the list's viewport's own units.
        engine::ui::RectTransform* view = scroll->viewport();
        auto lowest = [&] {
            float bottom = 1e9f, top = 0.0f;
            for (engine::Transform* c : content->transform()->children()) {
                if (!c->gameObject()->activeSelf()) continue;
                engine::Vector3 corners[4];
                engine::ui::RectOf(c->gameObject())->GetWorldCorners(corners);
                const float lo = view->InverseTransformPoint(corners[0]).y, hi = view->InverseTransformPoint(corners[1]).y;
                if (lo < bottom) {
                    bottom = lo;
                    top = hi;
                }
            }
            return std::pair{bottom, top};
        };
        engine::Vector3 viewCorners[4];
        view->GetWorldCorners(viewCorners);
        const float viewBottom = view->InverseTransformPoint(viewCorners[0]).y, viewTop = view->InverseTransformPoint(viewCorners[1]).y;
        const auto [bottom, top] = lowest();
        EXPECT_GE(bottom, viewBottom - 0.5f);
        EXPECT_LE(top, viewTop + 0.5f);
        EXPECT_LT(bottom, viewBottom + 40.0f) << "scrolled to the end";
        // The screen's content keeps clear of a tall phone's gesture bar.
        const auto* safe = engine::SceneManager::FindObjectOfType<engine::ui::SafeAreaFitter>();
        ASSERT_NE(safe, nullptr);
        EXPECT_NEAR(safe->applied().bottom, h > w * 16 / 9 * 1.04f ? 48.0f : 0.0f, 1.0f);

        // A drag: the list follows the finger from the first pixel; pulled past the end it springs back.
        const float unitsPerPixel = 1080.0f / static_cast<float>(w);
        const engine::Vector2 start{w * 0.5f, h * 0.3f};
        const engine::Vector2 before = content->anchoredPosition();
        scroll->OnBeginDrag({start, {}, start});
        scroll->OnDrag({start - engine::Vector2{0, 10}, {0, -10}, start});
        EXPECT_NEAR(content->anchoredPosition().y - before.y, -10.0f * unitsPerPixel, 0.05f) << "no jump";
        scroll->OnDrag({start + engine::Vector2{0, 40}, {0, 50}, start});
        scroll->OnEndDrag({start + engine::Vector2{0, 40}, {}, start});
        Frames(90);
        EXPECT_NEAR(content->anchoredPosition().y, before.y, 1.0f);
        EXPECT_NEAR(lowest().first, bottom, 1.0f);
        screen->ToggleUI(false);
    }
    engine::Screen::SetSize(savedW, savedH);
}

// The badge says a pet the player owns is idle: equipped copies against owned copies (against the
// kinds at work it would never show for two copies of one kind).
TEST_F(PetStorageTest, AlertBadgeComparesEquippedWithOwnedCopies) {
    Build({Record(PetTier::Common, 0, 2, 1)});
    screen->ToggleViewMode(true);
    EXPECT_TRUE(screen->alertShown());
    screen->ToggleUI(true);
    EXPECT_FALSE(screen->alertShown());  // opening the screen hides it
    Tap(CellsOf(PetTier::Common, 0)[1]);
    EXPECT_FALSE(screen->alertShown());  // both copies at work
    screen->ToggleUI(false);
    pets->HatchPurchasedEgg(PetTier::Rare, false);  // a new kind turns it on
    Frames(3);
    EXPECT_TRUE(screen->alertShown());
}

TEST_F(PetStorageTest, CellsOfKindsThatNoLongerExistAreNotSelectable) {
    Build({Record(PetTier::Common, 9, 2, 1), Record(PetTier::Common, 0, 4)});
    screen->ToggleUI(true);
    const auto gone = CellsOf(PetTier::Common, 9);
    ASSERT_EQ(gone.size(), 2u);
    EXPECT_FALSE(gone[0]->isSelected);  // its saved equip takes no slot
    EXPECT_EQ(screen->GetCurrentEquippedCount(), 0);
    EXPECT_FALSE(gone[0]->petCellController->isSelectable());
    EXPECT_FALSE(Pressable(gone[0]));
    gone[0]->petCellController->SelectPet();
    EXPECT_EQ(screen->GetCurrentEquippedCount(), 0);

    screen->ToggleViewMode(false);
    const auto inFuse = CellsOf(PetTier::Common, 9);
    ASSERT_EQ(inFuse.size(), 2u);
    inFuse[0]->petCellController->SelectPet();
    EXPECT_EQ(screen->GetCurrentFusedCount(), 0);
    for (const auto& c : CellsOf(PetTier::Common, 0)) Tap(c);
    inFuse[1]->petCellController->SelectPet();
    EXPECT_EQ(screen->GetCurrentFusedCount(), 4);
}

TEST_F(PetStorageTest, FuseViewTakesOneTierPacksItsCellsAndLightsTheButtonAtFive) {
    Build({Record(PetTier::Common, 0, 2), Record(PetTier::Rare, 0, 5), Record(PetTier::Epic, 0, 1),
           Record(PetTier::Legendary, 0, 2)});
    screen->ToggleUI(true);
    screen->ToggleViewMode(false);
    EXPECT_TRUE(CellsOf(PetTier::Legendary, 0).empty());
    const auto rares = CellsOf(PetTier::Rare, 0);
    ASSERT_EQ(rares.size(), 5u);
    for (int i = 0; i < 3; ++i) Tap(rares[static_cast<size_t>(i)]);
    EXPECT_FALSE(Pressable(CellsOf(PetTier::Common, 0)[0]));
    EXPECT_FALSE(Pressable(CellsOf(PetTier::Epic, 0)[0]));
    EXPECT_EQ(screen->fuseNextPetTierTMP()->text(), "EPIC");
    for (int i = 2; i >= 0; --i) Tap(rares[static_cast<size_t>(i)]);
    EXPECT_TRUE(Pressable(CellsOf(PetTier::Common, 0)[0]));
    EXPECT_EQ(screen->fuseNextPetTierTMP()->text(), "");

    // Unchoosing the second of four moves the third and fourth forward.
    for (int i = 0; i < 4; ++i) Tap(rares[static_cast<size_t>(i)]);
    Tap(rares[1]);
    const auto& fusion = screen->fusingCellModels();
    EXPECT_EQ(fusion[0]->referenceCellID, rares[0]->cellID);
    EXPECT_EQ(fusion[1]->referenceCellID, rares[2]->cellID);
    EXPECT_EQ(fusion[2]->referenceCellID, rares[3]->cellID);
    EXPECT_EQ(fusion[3]->referenceCellID, -1);
    EXPECT_EQ(screen->fuseProgressTMP()->text(), "3/5");
    EXPECT_FALSE(screen->fusePetsButton()->interactable());

    Tap(rares[1]);
    Tap(rares[4]);
    EXPECT_EQ(screen->fuseProgressTMP()->text(), "5/5");
    EXPECT_TRUE(screen->fusePetsButton()->interactable());
    EXPECT_FLOAT_EQ(screen->currentFusingProgress(), 1.0f);
}

// Five Commons of kinds A, A, B, C, D (one A at work) become one Rare; the save holds the five or the
// one at every frame of the fuse, never both; closing the screen during the fuse does not stop it.
TEST_F(PetStorageTest, FiveCommonsFuseIntoOneRareAndTheSaveNeverHoldsBoth) {
    Build({Record(PetTier::Common, 0, 2, 1), Record(PetTier::Common, 1, 1), Record(PetTier::Common, 2, 1),
           Record(PetTier::Common, 3, 1), Record(PetTier::Rare, 0, 0, 0, false), Record(PetTier::Rare, 1, 0, 0, false)});
    screen->ToggleUI(true);
    screen->ToggleViewMode(false);
    for (const auto& c : PetCells()) Tap(c);
    ASSERT_EQ(screen->GetCurrentFusedCount(), 5);
    screen->fusePetsButton()->Press();
    EXPECT_TRUE(screen->isFusing());
    screen->ToggleUI(false);

    auto owned = [](const GameData& d, PetTier tier) {
        int32_t n = 0;
        for (const auto& r : *d.storedPetDatas) n += r->petTier == tier ? r->petAmount : 0;
        return n;
    };
    for (int f = 0; f < 150 && (screen->isFusing() || pets->isFusing()); ++f) {
        Step();
        const GameData d = ReadSave();
        const int32_t common = owned(d, PetTier::Common), rare = owned(d, PetTier::Rare);
        EXPECT_TRUE((common == 5 && rare == 0) || (common == 0 && rare == 1)) << common << " + " << rare;
    }
    EXPECT_FALSE(screen->isFusing());
    EXPECT_FALSE(pets->isFusing());
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(At(PetTier::Common, i).petAmount, 0) << i;
    EXPECT_EQ(At(PetTier::Common, 0).farmingAmount, 0);
    EXPECT_EQ(At(PetTier::Rare, 0).petAmount + At(PetTier::Rare, 1).petAmount, 1);
    EXPECT_EQ(pets->TotalPetUnlockedCount(), 5);
    EXPECT_TRUE(screen->alertShown());
    EXPECT_EQ(owned(ReadSave(), PetTier::Rare), 1);

    screen->ToggleUI(true);
    const auto cells = PetCells();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->petCellController->rosterTier(), PetTier::Rare);
}

TEST_F(PetStorageTest, FusePetsRefusesListsThatAreNotFiveOfOneTier) {
    Build({Record(PetTier::Common, 0, 6), Record(PetTier::Rare, 0, 1), Record(PetTier::Legendary, 0, 5)});
    auto kind = [&](PetTier t) { return pets->GetBasePetModel(t, 0); };
    const auto common = kind(PetTier::Common), rare = kind(PetTier::Rare), legendary = kind(PetTier::Legendary);
    const PetManager::PetList refused[] = {
        {common, common, common, common},
        {common, common, common, common, common, common},
        {common, common, common, common, rare},
        {common, common, nullptr, common, common},
    };
    for (const auto& list : refused) {
        pets->FusePets(list);
        EXPECT_FALSE(pets->isFusing());
        Frames(3);
        EXPECT_EQ(At(PetTier::Common, 0).petAmount, 6);
        EXPECT_EQ(At(PetTier::Rare, 0).petAmount, 1);
    }
    // A Legendary list stays Legendary: one random Legendary for five.
    pets->FusePets({legendary, legendary, legendary, legendary, legendary});
    Frames(3);
    EXPECT_EQ(At(PetTier::Legendary, 0).petAmount, 1);
}

TEST_F(PetStorageTest, FusingTutorialStartsOnlyWithFiveOfOneTier) {
    Build({Record(PetTier::Common, 0, 4), Record(PetTier::Rare, 0, 0), Record(PetTier::Rare, 1, 0)});
    static int starts;
    starts = 0;
    pets->fusePetsTutorial = [](PetManager&) -> engine::Routine {
        ++starts;
        co_return;
    };
    pets->HatchPurchasedEgg(PetTier::Rare, false);  // five pets, but not of one tier
    Frames(4);
    EXPECT_EQ(pets->CurrentPetsTotalAmount(), 5);
    EXPECT_EQ(starts, 0);
    pets->HatchPurchasedEgg(PetTier::Common, false);
    Frames(4);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TextResources::KEY_ONBOARDING_STEP_FIRST_FUSE, 0), 1);
}

// The screen reports the player's actions to the guide, and a finished tutorial fuse ends the guide's
// sequence even when a step's report never came.
TEST_F(PetStorageTest, ScreenReportsStepsAndATutorialFuseEndsTheSequence) {
    Build({Record(PetTier::Common, 0, 5)});
    OnboardingSteps::Register(&guide);
    screen->ToggleUI(true);
    EXPECT_EQ(guide.steps, 1);
    const auto cells = screen->GetAllPetTierCellTransforms(PetTier::Common, true);
    EXPECT_EQ(cells.size(), 5u);
    screen->ToggleViewMode(false);
    EXPECT_EQ(guide.steps, 2);
    screen->ToggleViewMode(true);  // held in the fuse view during the tutorial
    EXPECT_FALSE(screen->isEquippingActive());
    for (const auto& c : PetCells()) Tap(c);
    EXPECT_EQ(guide.steps, 7);
    Tap(PetCells()[0]);  // no taking back during the tutorial
    EXPECT_EQ(screen->GetCurrentFusedCount(), 5);
    ASSERT_NE(screen->GetFusePetsButtonTr(), nullptr);

    pets->isWaitingForFirstPetFuse = true;
    screen->fusePetsButton()->Press();
    for (int f = 0; f < 300 && (screen->isFusing() || pets->isFusing()); ++f) Step();
    EXPECT_EQ(guide.ends, 1);
    EXPECT_FALSE(pets->isWaitingForFirstPetFuse);
    EXPECT_FALSE(screen->IsUIActive());
}

}  // namespace
