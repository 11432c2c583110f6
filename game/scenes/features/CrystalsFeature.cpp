// Crystals: the crystal kinds (CollectablesManager) from content/crystals.json, whose templates the
// sections grow at their spawn points (the sections feature reads the per-section lists of the same
// file); every grown crystal in the dump.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/content/ContentDefs.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/effects/HealthBarController.h"
#include "game/world/CollectableController.h"
#include "game/world/CrystalBuilder.h"

namespace game {

namespace {
void Load(const ContentNode& crystals, ContentDefs& out) { out.Set(CrystalContent::Read(crystals)); }

// Needs the world root in the context, so the feature that sets it has to build before this one.
void Build(SceneContext& ctx) {
    CrystalBuilder::BuildManager(ctx.worldRoot, ctx.content->Get<CrystalsDef>());
}

void Dump(nlohmann::json& out) {
    std::vector<CollectableController*> all;
    // The flag asks for inactive objects as well, so a crystal that is switched off still appears,
    // with its `alive` value telling its state.
    engine::SceneManager::FindObjectsOfType(all, true);
    // Made an array from the start, so that a scene without crystals dumps an empty list and not
    // null.
    nlohmann::json list = nlohmann::json::array();
    for (const CollectableController* c : all) {
        const auto model = c->GetCollectableModel();
        // The id, type, base HP and targeted flag are read from the model, so a crystal without
        // one is skipped.
        if (!model) continue;
        const engine::Vector3 p = c->transform()->position();
        // `hp` is the crystal's current value and `baseHP` its model's, so the two can be
        // compared. A crystal without a health bar component reports false for `healthBar`.
        list.push_back({{"section", c->belongsToSectionID()},
                        {"id", model->collectableID},
                        {"type", ToString(model->collectableType)},
                        {"hp", c->currentHP()},
                        {"baseHP", model->baseHP},
                        {"alive", c->IsAlive()},
                        {"targeted", model->isTargeted},
                        {"healthBar", c->GetComponent<HealthBarController>() && c->GetComponent<HealthBarController>()->isShown()},
                        {"x", p.x},
                        {"z", p.z}});
    }
    out["crystals"] = std::move(list);
}
}  // namespace

const Feature& CrystalsFeature() {
    // Made on the first call and kept for the whole run, so pointers to it stay valid.
    static const Feature f{.name = "crystals", .contentFile = "crystals", .load = &Load, .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
