// Settings, sound and haptics: the gear button and the settings panel (content/ui/settings.json),
// HapticsManager with its sound table, the tap sound of every button and the music
// (content/sounds.json), all through BuildSettings.
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/SettingsFactory.h"

namespace game {

namespace {

void Build(SceneContext& ctx) {
    if (!ctx.hud.canvas || !ctx.hud.gamePlayPanel) return;
    BuildSettings(ctx.hud.canvas->transform(), ctx.hud.gamePlayPanel->transform());
}

}  // namespace

const Feature& SettingsFeature() {
    static const Feature f{.name = "settings", .contentFile = "settings", .build = &Build, .dump = &DumpSettings};
    return f;
}

}  // namespace game
