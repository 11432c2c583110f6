// Crystals: the crystal kinds (CollectablesManager) and each section's crystals at its spawn points,
// from content/crystals.json; every grown crystal in the dump.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "game/content/ContentDefs.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/world/CollectableController.h"
#include "game/world/CrystalBuilder.h"

namespace game {

namespace {
void Load(const ContentNode& crystals, ContentDefs& out) { out.Set(CrystalContent::Read(crystals)); }

void Build(SceneContext& ctx) {
    const CrystalsDef& def = ctx.content->Get<CrystalsDef>();
    CrystalBuilder::BuildManager(ctx.worldRoot, def);
    const size_t sections = ctx.world.sections.size();
    if (def.sections.size() > sections)
        engine::Debug::LogWarning("crystals.json lists " + std::to_string(def.sections.size()) + " sections, the world has " +
                                  std::to_string(sections) + "; the extra ones grow nothing");
    for (size_t i = 0; i < def.sections.size() && i < sections; ++i) {
        const SectionLayout& s = ctx.world.sections[i];
        CrystalBuilder::GrowSection(s.root, static_cast<int32_t>(i), (s.zMin + s.zMax) * 0.5f, def.sections[i]);
    }
}

void Dump(nlohmann::json& out) {
    std::vector<CollectableController*> all;
    engine::SceneManager::FindObjectsOfType(all, true);
    nlohmann::json list = nlohmann::json::array();
    for (const CollectableController* c : all) {
        const auto model = c->GetCollectableModel();
        if (!model) continue;
        const engine::Vector3 p = c->transform()->position();
        list.push_back({{"section", c->belongsToSectionID()},
                        {"id", model->collectableID},
                        {"type", ToString(model->collectableType)},
                        {"hp", c->currentHP()},
                        {"baseHP", model->baseHP},
                        {"alive", c->IsAlive()},
                        {"targeted", model->isTargeted},
                        {"x", p.x},
                        {"z", p.z}});
    }
    out["crystals"] = std::move(list);
}
}  // namespace

const Feature& CrystalsFeature() {
    static const Feature f{.name = "crystals", .contentFile = "crystals", .load = &Load, .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
