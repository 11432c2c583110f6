// The interface: the canvas with its state panels, HUD and pop-up (InterfaceBuilder, from the
// layouts in content/ui/) and MenuManager's tier colours (content/colours.json).
#include "engine/core/SceneManager.h"
#include "game/content/ContentDefs.h"
#include "game/scenes/Feature.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/MenuManager.h"
#include "game/ui/RarityColours.h"

namespace game {

namespace {

void Load(const ContentNode& colours, ContentDefs& out) { out.Set(RarityColours::Read(colours)); }

void Build(SceneContext& ctx) {
    MenuManager* menu = engine::SceneManager::FindObjectOfType<MenuManager>();
    if (menu) menu->setRarityUIConfigs(ctx.content->Get<RarityColoursDef>().rows);
    ctx.hud = InterfaceBuilder::Build();
}

}  // namespace

const Feature& InterfaceFeature() {
    static const Feature f{.name = "interface", .contentFile = "colours", .load = &Load, .build = &Build};
    return f;
}

}  // namespace game
