// Settings, sound and haptics: the gear button and the settings panel (content/ui/settings.json),
// HapticsManager with its sound table, the tap sound of every button and the music
// (content/sounds.json), all through BuildSettings.
#include "game/content/ContentDefs.h"
#include "game/content/ContentNode.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/SettingsContent.h"
#include "game/ui/SettingsFactory.h"
#include "game/ui/widgets/LayoutReader.h"

namespace game {

namespace {

void Load(const ContentNode& sounds, ContentDefs& out) { out.Set(SettingsContent::Read(sounds)); }

// The settings screen's layout, checked at start with the interface's palette and styles.
void LoadLayout(const ContentOpener& open, ContentDefs& out) {
    const ContentNode layout = open.Open("ui/settings");
    LayoutReader::Check(layout, out.Get<LayoutStyles>());
    if (layout.isObject()) CheckSettingsRows(layout);
}

void Build(SceneContext& ctx) {
    if (!ctx.hud.canvas || !ctx.hud.gamePlayPanel) return;
    BuildSettings(ctx.hud.canvas->transform(), ctx.hud.gamePlayPanel->transform(), ctx.content->Get<SoundsDef>());
}

}  // namespace

const Feature& SettingsFeature() {
    static const Feature f{.name = "settings", .contentFile = "sounds", .load = &Load, .loadMore = &LoadLayout, .build = &Build, .dump = &DumpSettings};
    return f;
}

}  // namespace game
