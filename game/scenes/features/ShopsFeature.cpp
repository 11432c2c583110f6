// Shops: the egg shops and upgrade pads in the world (content/shops.json) and their two pop-ups
// (content/ui/eggshop.json, content/ui/upgrade.json), through ShopBuilder.
#include <string>

#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/ShopBuilder.h"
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

}  // namespace

const Feature& ShopsFeature() {
    static const Feature f{.name = "shops", .contentFile = "shops", .load = &Load, .loadMore = &LoadLayouts, .build = &Build};
    return f;
}

}  // namespace game
