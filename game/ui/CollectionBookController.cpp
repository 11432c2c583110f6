/*
 * Builds the collection page from a layout file and fills it from the pet kinds and the stored
 * roster. Build makes the page and wires its buttons, but no cells; opening runs Refresh, which
 * collects the entries, tops up a pool of cells and headings, and places them from the top down.
 * Entries are in tier order, and the cell at a given position in the pool always shows the entry
 * at the same position. The layout file is kept for the book's lifetime because new cells are
 * built from it on demand.
 */
#include "game/ui/CollectionBookController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/GameSprites.h"
#include "game/art/PetIconRenderer.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetModel.h"
#include "game/progress/DataManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/TierMarks.h"
#include "game/ui/widgets/LayoutBuilder.h"
#include "game/ui/TextCase.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::Text;

namespace {

// Replaces the first occurrence only, and leaves the text alone when the placeholder is not in it.
void Replace(std::string& s, std::string_view what, std::string_view with) {
    if (const size_t at = s.find(what); at != std::string::npos) s.replace(at, what.size(), with);
}

Color TierColour(PetTier tier) {
    const MenuManager* menu = MenuManager::instance();
    return menu ? menu->GetRarityUIConfig(tier).textColor : Color::white();
}

// Gives null when the root, the path or the component is missing, so callers simply skip parts
// that a layout does not have.
template <class T>
T* Child(GameObject* root, std::string_view path) {
    Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void SetText(GameObject* root, std::string_view path, std::string_view text) {
    if (Text* t = Child<Text>(root, path)) t->setText(text);
}

}  // namespace

std::vector<CollectionBookController::Entry> CollectionBookController::Entries(const PetManager& pets,
                                                                              const RecordList<StoredPetData>* roster) {
    std::vector<Entry> out;
    for (int32_t t = 0; t < PetManager::kTierCount; ++t) {
        const auto tier = static_cast<PetTier>(t);
        // The first null kind ends the tier, so positions must run from 0 without gaps or the
        // kinds behind a gap would not be listed.
        for (int32_t i = 0; std::shared_ptr<PetModel> kind = pets.GetBasePetModel(tier, i); ++i) {
            Entry e{tier, i, std::move(kind), false, 0};
            if (roster)
                for (const std::shared_ptr<StoredPetData>& r : *roster)
                    if (r && r->petTier == tier && r->petIndex == i && r->isUnlocked) {
                        // The first unlocked record for the kind decides, and later duplicates are
                        // not added up. A locked record is passed over, so the kind stays not
                        // found with 0 owned; a negative amount also counts as 0.
                        e.found = true;
                        e.owned = std::max(0, r->petAmount);
                        break;
                    }
            out.push_back(std::move(e));
        }
    }
    return out;
}

CollectionBookController* CollectionBookController::Build(Transform* canvasRoot, Transform* hudPanel, LayoutFile file) {
    auto shared = std::make_shared<const LayoutFile>(std::move(file));
    BuiltLayout page = LayoutBuilder::Build(*shared, canvasRoot);
    GameObject* root = page.root();
    if (!root) return nullptr;
    // The controller sits on the layout's root, which stays on; the page is its child.
    auto* book = root->AddComponent<CollectionBookController>();
    // Shared ownership keeps the layout alive after Build returns, since Refresh still needs its
    // "cell" and "section" parts.
    book->ownedFile_ = shared;
    book->page_.reset(page.Require("CollectionBook", "the collection page"));
    if (GameObject* list = page.Require("BookList", "the collection's cells")) book->list_.reset(list->transform());
    book->progressTMP_.reset(page.Require<Text>("Progress", "the collection's count"));

    const ContentReader& f = shared->file;
    if (Text* title = page.Require<Text>("Header/Title", "the collection's title")) title->setText(f.String("params.title", "COLLECTION"));
    // The current values serve as the fallbacks, so a key absent from the layout keeps the default
    // set in the struct.
    book->texts_.progress = f.String("params.progress", book->texts_.progress);
    book->texts_.unknownName = f.String("params.unknownName", book->texts_.unknownName);
    Grid& g = book->grid_;
    // At least one column is required, because Refresh divides by this number.
    g.columns = std::clamp(f.Int("params.grid.columns", g.columns), 1, 8);
    g.cellSize = {f.Float("params.grid.cellSize[0]", g.cellSize.x), f.Float("params.grid.cellSize[1]", g.cellSize.y)};
    g.spacing = {f.Float("params.grid.spacing[0]", g.spacing.x), f.Float("params.grid.spacing[1]", g.spacing.y)};
    g.padding = {f.Float("params.grid.padding[0]", g.padding.x), f.Float("params.grid.padding[1]", g.padding.y)};
    g.sectionHeight = f.Float("params.grid.sectionHeight", g.sectionHeight);

    // The button handlers hold this reference instead of a bare pointer and look it up at each
    // click, so a click after the book is gone does nothing.
    const engine::Ref<CollectionBookController> ref(book);
    page.OnClick("CollectionCloseButton", book, [ref] {
        if (CollectionBookController* b = ref.get()) b->Close();
    });
    if (hudPanel) {
        BuiltLayout button = LayoutBuilder::BuildPart(*shared, "button", hudPanel);
        if (auto* b = button.root() ? button.root()->GetComponent<engine::ui::Button>() : nullptr)
            b->onClick.Add(book, [ref] {
                if (CollectionBookController* c = ref.get()) c->Open();
            });
    }
    return book;
}

void CollectionBookController::Open() {
    GameObject* page = page_.get();
    // An open page is left as it is, so the full-screen state is switched on once per opening;
    // Close has the matching check.
    if (!page || page->activeSelf()) return;
    // Filled while the page is still hidden, so it appears with the current roster already in
    // place.
    Refresh();
    MenuManager::SetFullScreenUIState(this, true);
    page->SetActive(true);
}

void CollectionBookController::Close() {
    GameObject* page = page_.get();
    if (!page || !page->activeSelf()) return;
    MenuManager::SetFullScreenUIState(this, false);
    page->SetActive(false);
}

bool CollectionBookController::IsOpen() const {
    const GameObject* page = page_.get();
    return page && page->activeSelf();
}

void CollectionBookController::ShowCell(GameObject* cell, const Entry& e) const {
    const Color tier = TierColour(e.tier);
    const Color unknown(0.45f, 0.42f, 0.55f, 1.0f);
    if (Image* frame = Child<Image>(cell, "Frame")) frame->setColor(e.found ? tier : unknown);
    if (Image* bg = Child<Image>(cell, "IconBG")) {
        Color disc = e.found ? tier * 0.55f : Color(0.36f, 0.32f, 0.52f, 1.0f);
        // The tier colour's product may have changed alpha too, so it is set back to keep the disc
        // opaque.
        disc.a = 1.0f;
        bg->setColor(disc);
    }
    if (Image* icon = Child<Image>(cell, "Icon")) {
        // The picture is chosen in order: the kind's own icon, then one from the icon renderer,
        // and last the egg sprite of the tier.
        engine::ui::SpritePtr picture = e.kind ? e.kind->petIcon : nullptr;
        if (!picture)
            if (PetIconRenderer* icons = PetIconRenderer::Current()) picture = icons->PetIcon(e.tier, e.index);
        icon->setSprite(picture ? picture : GameSprites::Egg(static_cast<int>(e.tier)));
        // Not found yet: the kind's shape in the dark, a hint of what is still out there.
        icon->setColor(e.found ? Color::white() : Color(0.05f, 0.04f, 0.12f, 0.9f));
    }
    SetText(cell, "NamePlate/Name", e.found && e.kind ? Upper(e.kind->petName) : texts_.unknownName);
    if (Text* mark = Child<Text>(cell, "TierMark")) {
        mark->setText(TierMarks::Stars(e.tier));
        mark->setColor(tier);
    }
    // Stays empty for a kind not found, which clears text left by an earlier use of the cell. A
    // found kind with no copies left shows "x0".
    std::string count;
    if (e.found) {
        count.assign(1, 'x');  // (appended: "x" + text trips a false -Wrestrict in g++ 12 -O2)
        count += std::to_string(e.owned);
    }
    SetText(cell, "Count", count);
}

// Can run any number of times: cells and headings are reused and only missing ones are built.
// Without a PetManager there are no entries, so every heading is hidden and the count reads 0 of
// 0; without a DataManager every kind shows as not found.
void CollectionBookController::Refresh() {
    const PetManager* pets = engine::SceneManager::FindObjectOfType<PetManager>();
    const DataManager* data = engine::SceneManager::FindObjectOfType<DataManager>();
    entries_ = pets ? Entries(*pets, data ? data->storedPetDatas().get() : nullptr) : std::vector<Entry>{};
    Transform* list = list_.get();
    if (!list || !ownedFile_) return;

    while (cells_.size() < entries_.size()) {
        GameObject* cell = LayoutBuilder::BuildPart(*ownedFile_, "cell", list).root();
        if (!cell) return;  // reported by the builder
        cells_.emplace_back(cell);
    }
    // One heading per tier must exist before the layout loop, which indexes sections_ by tier
    // without a bounds check.
    while (sections_.size() < static_cast<size_t>(PetManager::kTierCount)) {
        GameObject* section = LayoutBuilder::BuildPart(*ownedFile_, "section", list).root();
        if (!section) return;
        sections_.emplace_back(section);
    }
    // All cells go off first, so spares from a longer earlier list stay hidden; those in use are
    // switched on again below.
    for (const auto& c : cells_)
        if (GameObject* go = c.get()) go->SetActive(false);

    const Grid& g = grid_;
    // y is the top edge of the next block and falls as the page fills. With the default grid and
    // five kinds in the first tier, the heading sits at -10 and the cells start at -106; the fifth
    // kind wraps to column 0 of row 1, at -398, and the next tier starts at -690.
    float y = -g.padding.y;
    int32_t found = 0;
    // Runs on across tiers instead of restarting, which matches cells to entries only because
    // entries_ is sorted by tier.
    size_t next = 0;
    for (int32_t t = 0; t < PetManager::kTierCount; ++t) {
        const auto tier = static_cast<PetTier>(t);
        int32_t kinds = 0, tierFound = 0;
        for (const Entry& e : entries_)
            if (e.tier == tier) {
                ++kinds;
                tierFound += e.found;
            }
        found += tierFound;
        GameObject* section = sections_[static_cast<size_t>(t)].get();
        if (section) {
            section->SetActive(kinds > 0);
            if (auto* rt = engine::ui::RectOf(section)) {
                // Anchored to both sides of the list with no extra width, so the heading spans it;
                // the top pivot makes y its upper edge.
                rt->setAnchors({0, 1}, {1, 1});
                rt->setPivot({0.5f, 1});
                rt->setSizeDelta({0, g.sectionHeight});
                rt->setAnchoredPosition({0, y});
            }
            std::string label(TierMarks::Stars(tier));
            label += ' ';
            label += Upper(EnumNames<PetTier>::Name(tier));
            SetText(section, "Label", label);
            if (Text* l = Child<Text>(section, "Label")) l->setColor(TierColour(tier));
            std::string count = std::to_string(tierFound);
            count += '/';
            count += std::to_string(kinds);
            SetText(section, "Count", count);
        }
        // An empty tier takes up no height: its heading is off and y stays put for the next one.
        if (kinds == 0) continue;
        y -= g.sectionHeight;
        for (int32_t k = 0; k < kinds && next < entries_.size(); ++k, ++next) {
            const Entry& e = entries_[next];
            GameObject* cell = cells_[next].get();
            if (!cell) continue;
            cell->setName("BookCell." + std::string(EnumNames<PetTier>::Name(e.tier)) + "." + std::to_string(e.index));
            cell->SetActive(true);
            const int32_t col = k % g.columns, row = k / g.columns;
            if (auto* rt = engine::ui::RectOf(cell))
                rt->Place({0, 1}, g.cellSize, {g.padding.x + col * (g.cellSize.x + g.spacing.x), y - row * (g.cellSize.y + g.spacing.y)});
            ShowCell(cell, e);
        }
        // Rounds up, so five kinds in four columns give (5 + 3) / 4 = 2 rows. The height below has
        // one gap between each pair of rows plus one after the last, which separates the tiers.
        const int32_t rows = (kinds + g.columns - 1) / g.columns;
        y -= rows * g.cellSize.y + std::max(0, rows - 1) * g.spacing.y + g.spacing.y;
    }
    // y is negative by now, so -y is the height used, and the top padding is repeated at the
    // bottom. Ending at -690 with a padding of 10 gives 700; the width is kept.
    if (auto* rt = engine::ui::RectOf(list->gameObject())) rt->setSizeDelta({rt->sizeDelta().x, -y + g.padding.y});
    if (Text* progress = progressTMP_.get()) {
        std::string text = texts_.progress;
        Replace(text, "{0}", std::to_string(found));
        Replace(text, "{1}", std::to_string(entries_.size()));
        progress->setText(text);
    }
}

}  // namespace game
