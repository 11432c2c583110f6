// Collection book: every pet kind, found or still a silhouette, opened by the HUD's book button
// (content/ui/collection.json); the book's counts in the dump.
#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetModel.h"
#include "game/progress/DataManager.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/CollectionBookController.h"
#include "game/ui/StorageBuilder.h"
#include "game/ui/widgets/LayoutReader.h"

namespace game {

namespace {

// The elements LoadLayout has checked in the collection's layout: the name, the kind of part it
// has to be, and the words that say what it is for. A renamed element has to change here as well.
constexpr LayoutNeed kNeeds[] = {
    {"CollectionBook", UiPart::Any, "the collection page"},
    {"Header/Title", UiPart::Text, "the collection's title"},
    {"CollectionCloseButton", UiPart::Button, "closing the collection"},
    {"Progress", UiPart::Text, "the collection's count"},
    {"BookList", UiPart::Any, "the collection's cells"},
};
// The params: texts, and the grid of cells under each tier's heading.
void CheckParams(const ContentNode& layout) {
    // The values read in this function are dropped; the reads are made for the checks that come
    // with them. Params and grid may both be missing, and one that is not an object ends the check
    // there.
    const ContentNode params = layout["params"];
    if (!params.present() || !params.ExpectObject()) return;
    for (const char* key : {"title", "progress", "unknownName"}) params.String(key, "", 96);
    const ContentNode grid = params["grid"];
    if (!grid.present() || !grid.ExpectObject()) return;
    // Fallback first, then the lowest and highest value: 4 columns unless given, from 1 to 8.
    grid.Int("columns", 4, 1, 8);
    grid.Float("sectionHeight", 96, 0, 1000);
    StorageBuilder::CheckGridVectors(grid);
}

// Checks the layout and stores nothing in `out`; Build reads the file again for itself. The styles
// must already be in `out` when this runs.
void LoadLayout(const ContentOpener& open, ContentDefs& out) {
    const ContentNode layout = open.Open("ui/collection");
    LayoutReader::Check(layout, out.Get<LayoutStyles>(), {kNeeds, {}});
    if (layout.isObject()) CheckParams(layout);
}

void Build(SceneContext& ctx) {
    // The book hangs on the interface's canvas, so the interface has to be built earlier; without
    // a canvas there is no book.
    if (!ctx.hud.canvas) return;
    CollectionBookController::Build(ctx.hud.canvas->transform(), ctx.hud.gamePlayPanel ? ctx.hud.gamePlayPanel->transform() : nullptr,
                                    LayoutReader::Read("collection", LayoutStyles::Load()));
}

void Dump(nlohmann::json& out) {
    const auto* book = engine::SceneManager::FindObjectOfType<CollectionBookController>();
    const auto* pets = engine::SceneManager::FindObjectOfType<PetManager>();
    // The entries are worked out from the pet manager, so without one the whole part is null. A
    // missing book or data manager does not stop the dump.
    if (!pets) {
        out["collection"] = nullptr;
        return;
    }
    const DataManager* data = engine::SceneManager::FindObjectOfType<DataManager>();
    const auto entries = CollectionBookController::Entries(*pets, data ? data->storedPetDatas().get() : nullptr);
    nlohmann::json tiers = nlohmann::json::array();
    nlohmann::json list = nlohmann::json::array();
    int32_t found = 0;
    for (int32_t t = 0; t < PetManager::kTierCount; ++t) {
        int32_t kinds = 0, tierFound = 0;
        // Going through all entries once per tier gives each tier a row in tier order, even one
        // with no kinds. With five kinds of which two are found, the row says kinds 5, found 2.
        for (const auto& e : entries)
            if (static_cast<int32_t>(e.tier) == t) {
                ++kinds;
                tierFound += e.found;
            }
        found += tierFound;
        tiers.push_back({{"tier", EnumNames<PetTier>::Name(static_cast<PetTier>(t))}, {"kinds", kinds}, {"found", tierFound}});
    }
    for (const auto& e : entries)
        list.push_back({{"tier", EnumNames<PetTier>::Name(e.tier)}, {"index", e.index}, {"name", e.kind ? e.kind->petName : std::string()},
                        {"found", e.found}, {"owned", e.owned}});
    // The total found is the sum over the tiers; a book that was not built counts as closed.
    out["collection"] = {{"open", book && book->IsOpen()}, {"kinds", entries.size()}, {"found", found},
                         {"tiers", std::move(tiers)}, {"entries", std::move(list)}};
}

}  // namespace

const Feature& CollectionFeature() {
    static const Feature f{.name = "collection", .loadMore = &LoadLayout, .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
