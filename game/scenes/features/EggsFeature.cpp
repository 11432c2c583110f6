// Free eggs: the timed egg platform and the eggs scattered in the sections (content/eggs.json),
// through EggBuilder; the platform's state and every egg lying in the world in the dump, and per
// section its platform and every scattered egg it was given.
#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/content/ContentDefs.h"
#include "game/core/EnumNames.h"
#include "game/progress/DataManager.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/world/EggBuilder.h"
#include "game/world/EggPlatformController.h"
#include "game/world/LootableController.h"
#include "game/world/SectionController.h"

namespace game {

namespace {

void Load(const ContentNode& eggs, ContentDefs& out) { out.Set(EggContent::Read(eggs)); }

// Both calls place eggs by the world's layout, so the world feature has to have filled the context
// first.
void Build(SceneContext& ctx) {
    const EggsDef& def = ctx.content->Get<EggsDef>();
    EggBuilder::BuildPlatform(ctx.worldRoot, def, ctx.world);
    EggBuilder::BuildScattered(def, ctx.world);
}

void Dump(nlohmann::json& out) {
    // Describes a single platform, or null when there is none; the `platforms` list further down
    // covers them section by section.
    if (auto* p = engine::SceneManager::FindObjectOfType<EggPlatformController>()) {
        const engine::Vector3 at = p->transform()->position();
        out["eggPlatform"] = {{"tier", EnumNames<PetTier>::Name(p->platformType)},
                              {"canCollect", p->canCollect()},
                              {"remainingMinutes", p->remainingMinutes()},
                              {"label", p->label()},
                              {"x", at.x},
                              {"z", at.z}};
    } else {
        out["eggPlatform"] = nullptr;
    }
    std::vector<LootableController*> all;
    // Inactive eggs are left out here, unlike in the `lootables` list below, which goes by what
    // each section was given.
    engine::SceneManager::FindObjectsOfType(all, false);
    nlohmann::json list = nlohmann::json::array();
    for (const LootableController* e : all) {
        // An egg tied to a platform is not a loose one and is skipped.
        if (e->currentEggPlatformController) continue;
        const engine::Vector3 at = e->transform()->position();
        // An egg that belongs to no section is listed with section -1.
        list.push_back({{"section", e->currentBelongingSection ? e->currentBelongingSection->GetSectionID() : -1},
                        {"id", e->lootID},
                        {"tier", EnumNames<PetTier>::Name(e->petTier)},
                        {"collectable", e->isCollectable},
                        {"x", at.x},
                        {"z", at.z}});
    }
    out["lootEggs"] = std::move(list);

    // Per section: its platform (`platforms`) and every scattered egg it was given, picked up or not
    // (`lootables`; `active`: lying in the world now).
    std::vector<SectionController*> sections;
    // Inactive sections are included, so their platforms and eggs are reported too. The sort by ID
    // keeps the order of the output independent of the order in which the search finds them.
    engine::SceneManager::FindObjectsOfType(sections, true);
    std::sort(sections.begin(), sections.end(),
              [](const SectionController* a, const SectionController* b) { return a->GetSectionID() < b->GetSectionID(); });
    nlohmann::json platforms = nlohmann::json::array();
    nlohmann::json lootables = nlohmann::json::array();
    const DataManager* data = engine::SceneManager::FindObjectOfType<DataManager>();  // never a temporary one
    for (const SectionController* s : sections) {
        const int32_t id = s->GetSectionID();
        // A section without a platform adds no row, so the list can be shorter than the number of
        // sections. Once the platform is ready, the minutes left are given as 0 whatever its timer
        // says.
        if (const EggPlatformController* p = s->eggPlatformController())
            platforms.push_back({{"section", id},
                                 {"tier", EnumNames<PetTier>::Name(p->platformType)},
                                 {"ready", p->canCollect()},
                                 {"minutesLeft", p->canCollect() ? 0 : p->remainingMinutes()}});
        // The index doubles as the loot ID: a section given three eggs yields rows 0, 1 and 2.
        for (int32_t loot = 0; loot < static_cast<int32_t>(s->lootableEggCount()); ++loot) {
            // Stays false when there is no data manager, no stored list or no record for this egg.
            // A record counts only if both section and loot ID match, since loot IDs start again
            // from 0 in each section; if several match, the last one decides.
            bool collected = false;
            if (data && data->storedLootableDatas())
                for (const auto& r : *data->storedLootableDatas())
                    if (r && r->sectionID == id && r->lootableID == loot) collected = r->isCollected;
            // May be null, in which case the row is still written, with `active` false.
            // `collected` comes from the stored records and `active` from the object in the scene,
            // so an egg in a switched-off section can be neither.
            const LootableController* egg = s->GetLootableEgg(loot);
            lootables.push_back({{"section", id},
                                 {"lootID", loot},
                                 {"collected", collected},
                                 {"active", egg && egg->gameObject()->activeInHierarchy() && egg->isCollectable}});
        }
    }
    out["platforms"] = std::move(platforms);
    out["lootables"] = std::move(lootables);
}

}  // namespace

const Feature& EggsFeature() {
    // One object for the whole run, made on the first call; the scene builder reaches its steps
    // through pointers.
    static const Feature f{.name = "eggs", .contentFile = "eggs", .load = &Load, .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
