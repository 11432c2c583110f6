// Shops: the egg shops and upgrade pads in the world (content/shops.json) and their two pop-ups
// (content/ui/eggshop.json, content/ui/upgrade.json), through ShopBuilder.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/core/EnumNames.h"
#include "game/ui/BaseInteractableController.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PurchaseEggPanelController.h"
#include "game/ui/ShopBuilder.h"
#include "game/ui/UpgradePanelController.h"
#include "game/ui/widgets/LayoutReader.h"

namespace game {

namespace {

void Load(const ContentNode& shops, ContentDefs& out) { out.Set(ShopsContent::Read(shops)); }

void LoadLayouts(const ContentOpener& open, ContentDefs& out) {
    for (const char* screen : {"eggshop", "upgrade"})
        LayoutReader::Check(open.Open(("ui/" + std::string(screen)).c_str()), out.Get<LayoutStyles>(), ShopBuilder::Needs(screen));
}

void Build(SceneContext& ctx) {
    if (ctx.hud.canvas) ShopBuilder::BuildPanels(ctx.hud.canvas->transform(), LayoutStyles::Load());
    ShopBuilder::BuildZones(ctx.worldRoot, ctx.content->Get<ShopsDef>(), ctx.world);
}

void Dump(nlohmann::json& out) {
    nlohmann::json shops = nlohmann::json::object();
    MenuManager* menu = engine::SceneManager::FindObjectOfType<MenuManager>();
    if (const PurchaseEggPanelController* egg = menu ? menu->purchaseEggPanelController() : nullptr)
        shops["eggPanel"] = {{"open", egg->IsPopUpActive()},
                             {"tier", EnumNames<PetTier>::Name(egg->currentPetTier())},
                             {"price", egg->currentPrice()},
                             {"canPurchase", egg->canPurchase()}};
    if (const UpgradePanelController* up = menu ? menu->upgradePanelController() : nullptr) {
        const UpgradeModel* m = up->currentUpgradeModel().get();
        shops["upgradePanel"] = {{"open", up->IsPopUpActive()},
                                 {"type", m ? nlohmann::json(EnumNames<UpgradeType>::Name(m->upgradeType)) : nlohmann::json(nullptr)},
                                 {"level", m ? m->upgradeLevel : -1},
                                 {"price", m ? m->GetCurrentUpgradePrice() : 0.0f},
                                 {"canPurchase", up->canPurchase()}};
    }
    std::vector<BaseInteractableController*> zones;
    engine::SceneManager::FindObjectsOfType(zones, true);
    nlohmann::json list = nlohmann::json::array();
    for (const BaseInteractableController* z : zones) {
        const engine::Vector3 p = z->transform()->position();
        list.push_back({{"name", z->gameObject()->name()}, {"triggered", z->isTriggered()}, {"x", p.x}, {"z", p.z}});
    }
    shops["zones"] = std::move(list);
    out["shops"] = std::move(shops);
}

}  // namespace

const Feature& ShopsFeature() {
    static const Feature f{.name = "shops", .contentFile = "shops", .load = &Load, .loadMore = &LoadLayouts, .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
