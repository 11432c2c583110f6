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
    if (auto* gold = engine::SceneManager::FindObjectOfType<GoldManager>())
        out["gold"] = {{"out", gold->outCount()}, {"collected", gold->collectedCount()}, {"collectedValue", gold->collectedValue()}};
    else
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
