// Sections: the sections manager, a controller on every section (its crystals, from the per-section
// lists of content/crystals.json) and a door controller on every door the world built; the sections,
// the player's section and nothing else in the dump.
#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/content/ContentDefs.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/world/CollectableController.h"
#include "game/world/SectionBuilder.h"
#include "game/world/SectionController.h"
#include "game/world/SectionsManager.h"

namespace game {

namespace {
void Build(SceneContext& ctx) { SectionBuilder::Build(ctx.worldRoot, ctx.world, ctx.content->Get<CrystalsDef>()); }

void Dump(nlohmann::json& out) {
    nlohmann::json list = nlohmann::json::array();
    int32_t current = -1;
    if (const auto* manager = engine::SceneManager::FindObjectOfType<SectionsManager>()) {
        const auto* player = engine::SceneManager::FindObjectOfType<PlayerCharacterController>();
        for (const auto& model : manager->sectionModels()) {
            if (!model) continue;
            int32_t crystals = 0, alive = 0;
            if (const SectionController* c = model->sectionController.get())
                for (const auto& m : c->currentCollectableModels()) {
                    ++crystals;
                    if (const CollectableController* cc = m ? m->collectableController.get() : nullptr; cc && cc->IsAlive())
                        ++alive;
                }
            list.push_back({{"id", model->sectionID},
                            {"unlocked", model->isUnlocked},
                            {"target", model->petUnlockTarget},
                            {"crystals", crystals},
                            {"crystalsAlive", alive}});
        }
        // By position alone, so the dump names the section before the set-up reaches it.
        if (player) current = manager->SectionIndexAt(player->transform()->position());
    }
    out["sections"] = std::move(list);
    out["currentSection"] = current;
}
}  // namespace

const Feature& SectionsFeature() {
    static const Feature f{.name = "sections", .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
