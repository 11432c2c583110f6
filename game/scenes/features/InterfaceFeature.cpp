// The interface: the canvas with its state panels, HUD and pop-up (InterfaceBuilder), MenuManager's
// tier colours, and the pets button's explanation until the pet storage screen exists.
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/art/GameSprites.h"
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
    if (auto* pets = ctx.hud.petControlButton ? ctx.hud.petControlButton->GetComponent<engine::ui::Button>() : nullptr) {
        pets->onClick.Add(menu, [] {
            MenuManager::instance()->TogglePopUp("Your Pets", "Pets you hatch from eggs live here. Equip them and they hunt crystals for you!",
                                                 "OK", GameSprites::Egg(1));
        });
    }
}

}  // namespace

const Feature& InterfaceFeature() {
    static const Feature f{.name = "interface", .contentFile = "colours", .build = &Build};
    return f;
}

}  // namespace game
