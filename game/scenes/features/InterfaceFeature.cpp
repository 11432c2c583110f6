// The interface: the canvas with its state panels, HUD and pop-up (InterfaceBuilder, from the
// layouts in content/ui/) and MenuManager's tier colours.
#include "engine/core/SceneManager.h"
#include "game/content/ContentReader.h"
#include "game/scenes/Feature.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/MenuManager.h"
#include "game/ui/RarityColours.h"

namespace game {

namespace {

void Build(SceneContext& ctx) {
    MenuManager* menu = engine::SceneManager::FindObjectOfType<MenuManager>();
    if (menu) menu->setRarityUIConfigs(RarityColours::Read(ContentReader("colours")));
    ctx.hud = InterfaceBuilder::Build();
}

}  // namespace

const Feature& InterfaceFeature() {
    static const Feature f{.name = "interface", .contentFile = "colours", .build = &Build};
    return f;
}

}  // namespace game
