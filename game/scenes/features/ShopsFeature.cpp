// Shops: the egg shops and upgrade pads in the world (content/shops.json) and their two pop-ups
// (content/ui/eggshop.json, content/ui/upgrade.json), through ShopBuilder; in the dump the shops,
// the purchase pop-up open now and the zone the player stands in.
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
#include "game/ui/PetCanvasController.h"
#include "game/ui/PurchaseEggPanelController.h"
#include "game/ui/PurchaseEggZoneInteractableController.h"
#include "game/ui/PurchaseSlotPanelController.h"
#include "game/ui/ShopBuilder.h"
#include "game/ui/UpgradePanelController.h"
#include "game/ui/widgets/LayoutReader.h"

namespace game {

namespace {

void Load(const ContentNode& shops, ContentDefs& out) { out.Set(ShopsContent::Read(shops)); }

// Checks each pop-up's layout against the shared styles and what ShopBuilder::Needs asks of that
// screen. The styles are taken from `out`, so they have to be stored there before this runs.
void LoadLayouts(const ContentOpener& open, ContentDefs& out) {
    // "eggshop" becomes the path "ui/eggshop"; the temporary string behind c_str() lives until the
    // whole Check call ends, so the pointer holds while Open uses it.
    for (const char* screen : {"eggshop", "upgrade"})
        LayoutReader::Check(open.Open(("ui/" + std::string(screen)).c_str()), out.Get<LayoutStyles>(), ShopBuilder::Needs(screen));
}

// Uses ctx.worldRoot and ctx.world, which the world feature's build fills in, so that build has to
// come first.
void Build(SceneContext& ctx) {
    // Only the pop-ups need the HUD canvas; without one the zones are still placed in the world.
    if (ctx.hud.canvas) ShopBuilder::BuildPanels(ctx.hud.canvas->transform(), LayoutStyles::Load());
    ShopBuilder::BuildZones(ctx.worldRoot, ctx.content->Get<ShopsDef>(), ctx.world);
}

// A zone's harness name: EggShop_<tier number> or Upgrade_<type>, from EggShop.<Tier> / Upgrade.<Type>.
std::string ZoneName(const BaseInteractableController& z) {
    // The cast gives null for a zone of another type, which then falls through to its object name.
    // An egg zone whose tier has the value 2 becomes "EggShop_2".
    if (const auto* egg = dynamic_cast<const PurchaseEggZoneInteractableController*>(&z))
        return "EggShop_" + std::to_string(static_cast<int32_t>(egg->eggZoneTier));
    std::string name = z.gameObject()->name();
    // Only the first dot is replaced, and a name without a dot is returned unchanged.
    if (const size_t dot = name.find('.'); dot != std::string::npos) name[dot] = '_';
    return name;
}

// `purchase`: the purchase pop-up open now (egg, slot or upgrade) with its price; `zone`: the
// interaction zone the player stands in.
void DumpPurchaseAndZone(nlohmann::json& out, const MenuManager* menu) {
    // The closed state carries the same four keys as the open ones, so a reader of the dump finds
    // the same shape either way.
    nlohmann::json purchase = {{"open", false}, {"kind", nullptr}, {"price", 0.0f}, {"canPurchase", false}};
    const PurchaseEggPanelController* egg = menu ? menu->purchaseEggPanelController() : nullptr;
    const UpgradePanelController* up = menu ? menu->upgradePanelController() : nullptr;
    // The slot pop-up belongs to the pet screen, not to the menu, so it can be reported even when
    // `menu` is null.
    const PetCanvasController* screen = engine::SceneManager::FindObjectOfType<PetCanvasController>();
    const PurchaseSlotPanelController* slot = screen ? screen->purchaseEquipSlotPanelController() : nullptr;
    // One pop-up at most is reported: egg comes before slot, and slot before upgrade, if more than
    // one is active.
    if (egg && egg->IsPopUpActive()) {
        purchase = {{"open", true}, {"kind", "Egg"}, {"price", egg->currentPrice()}, {"canPurchase", egg->canPurchase()}};
    } else if (slot && slot->IsPopUpActive()) {
        purchase = {{"open", true}, {"kind", "Slot"}, {"price", slot->currentPrice()}, {"canPurchase", slot->canPurchase()}};
    } else if (up && up->IsPopUpActive()) {
        // The upgrade panel may have no model yet; the price then reads 0 while the pop-up still
        // counts as open.
        const UpgradeModel* m = up->currentUpgradeModel().get();
        purchase = {{"open", true}, {"kind", "Upgrade"}, {"price", m ? m->GetCurrentUpgradePrice() : 0.0f},
                    {"canPurchase", up->canPurchase()}};
    }
    out["purchase"] = std::move(purchase);
    // Stays null in the dump when no zone is triggered; otherwise the first triggered zone in the
    // search order names it.
    nlohmann::json zone = nullptr;
    std::vector<BaseInteractableController*> zones;
    engine::SceneManager::FindObjectsOfType(zones, false);
    for (const BaseInteractableController* z : zones)
        if (z->isTriggered()) {
            zone = ZoneName(*z);
            break;
        }
    out["zone"] = std::move(zone);
}

// Writes three keys: `shops` here, `purchase` and `zone` through DumpPurchaseAndZone. A missing
// menu or panel leaves its entry out of `shops`, while the `zones` list is written even when
// empty.
void Dump(nlohmann::json& out) {
    nlohmann::json shops = nlohmann::json::object();
    MenuManager* menu = engine::SceneManager::FindObjectOfType<MenuManager>();
    if (const PurchaseEggPanelController* egg = menu ? menu->purchaseEggPanelController() : nullptr)
        shops["eggPanel"] = {{"open", egg->IsPopUpActive()},
                             {"tier", EnumNames<PetTier>::Name(egg->currentPetTier())},
                             {"price", egg->currentPrice()},
                             {"canPurchase", egg->canPurchase()}};
    if (const UpgradePanelController* up = menu ? menu->upgradePanelController() : nullptr) {
        // Without a model the type is null, the level -1 and the price 0, so "nothing chosen" can
        // be told from a real level.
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
        // The raw object name goes in here, dot included, while `zone` holds the ZoneName form:
        // "Upgrade.X" in this list is "Upgrade_X" there.
        list.push_back({{"name", z->gameObject()->name()}, {"triggered", z->isTriggered()}, {"x", p.x}, {"z", p.z}});
    }
    shops["zones"] = std::move(list);
    out["shops"] = std::move(shops);
    DumpPurchaseAndZone(out, menu);
}

}  // namespace

const Feature& ShopsFeature() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const Feature f{.name = "shops", .contentFile = "shops", .load = &Load, .loadMore = &LoadLayouts, .build = &Build, .dump = &Dump};
    return f;
}

}  // namespace game
