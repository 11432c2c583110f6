// Settings, sound and haptics: the gear button, the settings panel, HapticsManager and the music
// (BuildSettings), and the soft tap every button click makes at the player's sound setting.
#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/art/GameSounds.h"
#include "game/scenes/Feature.h"
#include "game/scenes/SceneContext.h"
#include "game/ui/SettingsFactory.h"
#include "game/ui/SettingsPanelController.h"

namespace game {

namespace {

void InstallClickSound() {
    engine::ui::Button::SetGlobalClickHandler([] {
        auto* settings = engine::SceneManager::FindObjectOfType<SettingsPanelController>();
        float sfx = settings ? settings->GetSettingValue(SettingType::SFX) : 1.0f;
        if (sfx > 0.0f) engine::AudioMixer::PlayOneShot(GameSounds::Get(GameSound::Click), 0.3f * sfx);
    });
}

void Build(SceneContext& ctx) {
    if (!ctx.hud.canvas || !ctx.hud.gamePlayPanel) return;
    BuildSettings(ctx.hud.canvas->transform(), ctx.hud.gamePlayPanel->transform());
    InstallClickSound();
}

}  // namespace

const Feature& SettingsFeature() {
    static const Feature f{.name = "settings", .contentFile = "settings", .build = &Build, .dump = &DumpSettings};
    return f;
}

}  // namespace game
