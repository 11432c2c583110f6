// ShopBuilder: the shops of the game scene — the egg shop and upgrade pads standing in the world
// (content/shops.json), and the egg purchase and upgrade pop-ups on the canvas
// (content/ui/eggshop.json, content/ui/upgrade.json), wired into MenuManager.
//
//   ShopBuilder::BuildPanels(canvas->transform(), styles);
//   ShopBuilder::BuildZones(worldRoot, shops, layout);   // one pad per zone, in its section
#pragma once
#include <string_view>

#include "game/ui/widgets/LayoutReader.h"
#include <vector>

#include "game/ui/ShopsContent.h"

namespace engine {
class Transform;
}

namespace game {

struct LayoutStyles;
struct WorldLayout;
class BaseInteractableController;

struct ShopBuilder {
    // The two pop-ups, their buttons bound, handed to MenuManager. A missing element is a content
    // error against its layout file.
    static void BuildPanels(engine::Transform* canvasRoot, const LayoutStyles& styles);
    // What BuildPanels binds to in the screen's layout ("eggshop", "upgrade"), for the start's
    // content check.
    static LayoutNeeds Needs(std::string_view screen);
    // A pad for every zone whose section exists (others are warned about): "EggShop.<Tier>" or
    // "Upgrade.<Type>", on the zone layer, with its pad, floating egg or emblem, and sign.
    static std::vector<BaseInteractableController*> BuildZones(engine::Transform* parent, const ShopsDef& def,
                                                              const WorldLayout& world);
};

}  // namespace game
