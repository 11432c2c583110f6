// Free eggs: the timed egg platform and the eggs scattered in the sections (content/eggs.json),
// through EggBuilder; the platform's state and every egg lying in the world in the dump.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/content/ContentDefs.h"
#include "game/core/EnumNames.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/world/EggBuilder.h"
#include "game/world/EggPlatformController.h"
#include "game/world/LootableController.h"
#include "game/world/SectionController.h"

namespace game {

namespace {

void Load(const ContentNode& eggs, ContentDefs& out) { out.Set(EggContent::Read(eggs)); }

void Build(SceneContext& ctx) {
    const EggsDef& def = ctx.content->Get<EggsDef>();
    EggBuilder::BuildPlatform(ctx.worldRoot, def, ctx.world);
    EggBuilder::BuildScattered(def, ctx.world);
}

void Dump(nlohmann::json& out) {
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
    engine::SceneManager::FindObjectsOfType(all, false);
    nlohmann::json list = nlohmann::json::array();
    for (const LootableController* e : all) {
        if (e->currentEggPlatformController) continue;
        const engine::Vector3 at = e->transform()->position();
        list.push_back({{"section", e->currentBelongingSection ? e->currentBelongingSection->GetSectionID() : -1},
                        {"id", e->lootID},
                        {"tier", EnumNames<PetTier>::Name(e->petTier)},
                        {"collectable", e->isCollectable},
                        {"x", at.x},
                        {"z", at.z}});
    }
    out["lootEggs"] = std::move(list);
}

}  // namespace

const Feature& EggsFeature() {
    static const Feature f{.name = "eggs", .contentFile = "eggs", .load = &Load, .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
