// The collection book: every kind of every tier with what the roster says of it, and the page's
// cells — found kinds by name with their copies, the rest as "???" — each with its tier's stars.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/pets/PetBuilder.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetModel.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/CollectionBookController.h"
#include "game/ui/MenuManager.h"
#include "game/ui/TierMarks.h"
#include "tests/game/progress/ProgressTestBase.h"
#include "tests/game/pets/PetTestSupport.h"

using namespace game;
using engine::GameObject;

namespace {

using game::testing::Kind;

std::shared_ptr<StoredPetData> Record(PetTier tier, int32_t index, bool found, int32_t amount) {
    auto r = std::make_shared<StoredPetData>();
    r->petTier = tier;
    r->petIndex = index;
    r->isUnlocked = found;
    r->petAmount = amount;
    return r;
}

class CollectionBookTest : public game::testing::PetProgressTestBase {
protected:
    PetManager* Pets() {
        StartProgress();
        PetsDef def;
        def.tiers[0] = {Kind("Bunny", PetTier::Common), Kind("Kitten", PetTier::Common), Kind("Puppy", PetTier::Common)};
        def.tiers[1] = {Kind("Otter", PetTier::Rare)};
        def.tiers[2] = {Kind("Lynx", PetTier::Epic)};
        def.tiers[3] = {Kind("Griffin", PetTier::Legendary), Kind("Dragon", PetTier::Legendary)};
        return PetBuilder::BuildManager(nullptr, def);
    }
};

// A record of a kind the game no longer has is left out; an undiscovered record with copies and a
// negative count (damage) show as what they are worth; a kind without a record is not found.
TEST_F(CollectionBookTest, EntriesCoverEveryKindInTierOrder) {
    PetManager* pets = Pets();
    RecordList<StoredPetData> roster = {Record(PetTier::Common, 0, true, 3), Record(PetTier::Common, 2, true, -4),
                                        Record(PetTier::Rare, 0, false, 2), Record(PetTier::Common, 9, true, 1),
                                        Record(PetTier::Legendary, 1, true, 1)};
    const auto entries = CollectionBookController::Entries(*pets, &roster);
    struct Want { PetTier tier; int32_t index; const char* name; bool found; int32_t owned; };
    const Want want[] = {
        {PetTier::Common, 0, "Bunny", true, 3},  {PetTier::Common, 1, "Kitten", false, 0}, {PetTier::Common, 2, "Puppy", true, 0},
        {PetTier::Rare, 0, "Otter", false, 0},   {PetTier::Epic, 0, "Lynx", false, 0},
        {PetTier::Legendary, 0, "Griffin", false, 0}, {PetTier::Legendary, 1, "Dragon", true, 1},
    };
    ASSERT_EQ(entries.size(), std::size(want));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].tier, want[i].tier) << i;
        EXPECT_EQ(entries[i].index, want[i].index) << i;
        EXPECT_EQ(entries[i].kind->petName, want[i].name) << i;
        EXPECT_EQ(entries[i].found, want[i].found) << i;
        EXPECT_EQ(entries[i].owned, want[i].owned) << i;
    }
    EXPECT_EQ(CollectionBookController::Entries(*pets, nullptr).size(), std::size(want));  // no roster yet: none found
}

TEST_F(CollectionBookTest, ThePageShowsNamesCopiesSilhouettesAndStars) {
    PetManager* pets = Pets();
    *DataManager::instance()->GetPetData() = {Record(PetTier::Common, 1, true, 2), Record(PetTier::Legendary, 0, true, 1)};
    GameObject* canvas = engine::ui::CreateCanvas("Canvas")->gameObject();
    CollectionBookController* book =
        CollectionBookController::Build(canvas->transform(), nullptr, LayoutReader::Read("collection", LayoutStyles::Load()));
    ASSERT_NE(book, nullptr);
    ASSERT_NE(pets, nullptr);
    Step();
    EXPECT_FALSE(book->IsOpen());
    book->Open();
    ASSERT_TRUE(book->IsOpen());
    auto text = [&](const char* cell, const char* part) {
        engine::Transform* t = canvas->transform()->Find(cell);
        engine::Transform* p = t && *part ? t->Find(part) : t;
        auto* label = p ? p->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
        return label ? label->text() : std::string("<none>");
    };
    EXPECT_EQ(text("BookCell.Common.1", "NamePlate/Name"), "KITTEN");
    EXPECT_EQ(text("BookCell.Common.1", "Count"), "x2");
    EXPECT_EQ(text("BookCell.Common.0", "NamePlate/Name"), "???");
    EXPECT_EQ(text("BookCell.Common.0", "Count"), "");
    EXPECT_EQ(text("BookCell.Common.0", "TierMark"), TierMarks::Stars(PetTier::Common));
    EXPECT_EQ(text("BookCell.Legendary.0", "TierMark"), "\u2605\u2605\u2605\u2605");
    EXPECT_EQ(text("Collection/CollectionBook/Safe/Card/Progress", ""), "2/7 KINDS FOUND");
    // The cells take the grid of the layout's params (sizes and offsets are lists there), so a row
    // of four fits the page's width.
    const engine::ui::RectTransform* cell = engine::ui::RectOf(canvas->transform()->Find("BookCell.Common.2")->gameObject());
    const engine::ui::RectTransform* list = engine::ui::RectOf(cell->transform()->parent()->gameObject());
    EXPECT_FLOAT_EQ(cell->sizeDelta().x, 218.0f);
    EXPECT_FLOAT_EQ(cell->sizeDelta().y, 258.0f);
    const engine::ui::RectTransform* first = engine::ui::RectOf(canvas->transform()->Find("BookCell.Common.0")->gameObject());
    const float step = (cell->anchoredPosition().x - first->anchoredPosition().x) / 2.0f;
    EXPECT_LE(cell->anchoredPosition().x + step + cell->sizeDelta().x, list->rect().width) << "a fourth column fits";
    book->Close();
    EXPECT_FALSE(book->IsOpen());
}

}  // namespace
