// Gold: the pooled gold pickups (GoldManager) and the magnet on the player's sphere, from
// content/gold.json; the pickups out and collected, and the magnet's radius, in the dump.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/characters/PlayerCharacterController.h"
#include "game/content/ContentDefs.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/world/GoldBuilder.h"
#include "game/world/GoldManager.h"
#include "game/world/MagnetCoinCollector.h"

namespace game {

namespace {
void Load(const ContentNode& gold, ContentDefs& out) { out.Set(GoldContent::Read(gold)); }

void Build(SceneContext& ctx) {
    const GoldDef& def = ctx.content->Get<GoldDef>();
    GoldBuilder::BuildManager(ctx.worldRoot, def);
    engine::Transform* sphere = ctx.player ? ctx.player->transform()->Find("Magnet") : nullptr;
    GoldBuilder::AttachMagnet(sphere ? sphere->gameObject() : nullptr, def);
}

void Dump(nlohmann::json& out) {
    if (auto* gold = engine::SceneManager::FindObjectOfType<GoldManager>()) {
        // Where each pickup in the world lies (x, z), for a player bot that looks for gold on screen.
        nlohmann::json pickups = nlohmann::json::array();
        for (const auto& [type, list] : gold->spawnedGoldModels())
            for (const GoldModel& m : list)
                if (engine::GameObject* o = m.obj.get(); o && o->activeInHierarchy()) {
                    const engine::Vector3 p = o->transform()->position();
                    pickups.push_back({{"x", p.x}, {"z", p.z}});
                }
        out["gold"] = {{"out", gold->outCount()}, {"collected", gold->collectedCount()},
                       {"collectedValue", gold->collectedValue()}, {"pickups", std::move(pickups)}};
    } else
        out["gold"] = nullptr;
    auto* magnet = engine::SceneManager::FindObjectOfType<MagnetCoinCollector>();
    out["magnetRadius"] = magnet ? nlohmann::json(magnet->radius()) : nlohmann::json(nullptr);
}
}  // namespace

const Feature& GoldFeature() {
    static const Feature f{.name = "gold", .contentFile = "gold", .load = &Load, .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
