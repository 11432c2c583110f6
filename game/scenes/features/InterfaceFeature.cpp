// The interface: the canvas with its state panels, HUD and pop-up (InterfaceBuilder, from the
// layouts in content/ui/) and MenuManager's tier colours (content/colours.json).
#include <string>

#include "engine/core/SceneManager.h"
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/scenes/Feature.h"
#include "game/scenes/InterfaceBuilder.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/MenuManager.h"
#include "game/ui/RarityColours.h"
#include "game/ui/widgets/LayoutReader.h"

namespace game {

namespace {

void Load(const ContentNode& colours, ContentDefs& out) { out.Set(RarityColours::Read(colours)); }

// The screens' layouts are checked at start with the rest of the content; they are built from
// their files when the scene is. The palette and styles are kept for the settings feature's check.
void LoadLayouts(const ContentOpener& open, ContentDefs& out) {
    LayoutStyles styles = LayoutStyles::Read(open.Open("ui/styles"));
    for (const char* screen : {"hud", "menu", "gameover", "finished", "popup"})
        LayoutReader::Check(open.Open(("ui/" + std::string(screen)).c_str()), styles, InterfaceBuilder::Needs(screen));
    out.Set(std::move(styles));
}

void Build(SceneContext& ctx) {
    MenuManager* menu = engine::SceneManager::FindObjectOfType<MenuManager>();
    if (menu) menu->setRarityUIConfigs(ctx.content->Get<RarityColoursDef>().rows);
    ctx.hud = InterfaceBuilder::Build();
}

}  // namespace

const Feature& InterfaceFeature() {
    static const Feature f{.name = "interface", .contentFile = "colours", .load = &Load, .loadMore = &LoadLayouts, .build = &Build};
    return f;
}

}  // namespace game
