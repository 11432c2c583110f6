// SettingsFactory: builds the settings feature into the game scene — the gear button on the HUD,
// the full-screen settings panel with its three switch rows, the SettingsPanelController that owns
// the values, the HapticsManager with its sound channels, and the background music — and adds the
// settings' part of the automation state dump.
//
// Call BuildSettings once per game scene, after the interface exists:
//   InterfaceHandles ui = InterfaceBuilder::Build();
//   BuildSettings(ui.canvas->transform(), ui.gamePlayPanel->transform());
// Designer values come from content/settings.json "sound" (every key optional):
//   "sound": { "defaults": {"SFX": 1, "Music": 1, "Vibration": 1}, "maxSFXVolume": 0.3, "channels": 4,
//              "musicClip": "music_loop", "musicVolume": 0.5,
//              "effects": {"CloseMenu": "close_menu", "EnableVibration": "pop", ...} }
#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/ui/HapticsManager.h"
#include "game/ui/SettingModel.h"

namespace game {

class ContentReader;
class SettingsPanelController;

struct SettingsDef {
    // Default value of SFX, Music, Vibration (indexed by SettingType).
    std::array<float, 3> defaults{1.0f, 1.0f, 1.0f};
    float maxSFXVolume = HapticsManager::kDefaultMaxSFXVolume;
    int32_t channels = 4;
    std::string musicClip = "music_loop";
    float musicVolume = 0.5f;
    // Sound clip names (game::GameSounds names) per HapticType; an empty name plays nothing.
    std::vector<std::pair<HapticType, std::string>> effects{
        {HapticType::CloseMenu, "close_menu"},    {HapticType::EnableVibration, "pop"},
        {HapticType::MoneyCollect, "money_collect_0"}, {HapticType::Stacking, "coin"},
        {HapticType::Upgrade, "upgrade"},         {HapticType::BuildingDestroyed, "error"},
        {HapticType::WaveCompleted, "fuse"},      {HapticType::LevelCompleted, "hatch"},
        {HapticType::ClockTicking, "click"},
    };
};

// The "sound" block of a content file; missing keys keep the defaults above, wrong ones are reported.
SettingsDef ReadSettingsDef(const ContentReader& content);

// Builds everything (see the top of this file) and returns the panel controller. `canvasRoot` gets
// the full-screen panel (drawn above what is already there); `hudPanel` gets the gear button.
// A HapticsManager that survived a scene load is reused. Reads content/settings.json.
SettingsPanelController* BuildSettings(engine::Transform* canvasRoot, engine::Transform* hudPanel);
SettingsPanelController* BuildSettings(engine::Transform* canvasRoot, engine::Transform* hudPanel,
                                       const SettingsDef& def);

// Adds "settings" to the state dump without creating any manager:
//   {"SFX", "Music", "Vibration": live values (-1 when absent), "panelOpen": bool,
//    "hasVibrator": bool, "vibrationPulses": pulses the vibration device recorded,
//    "soundsPlayed": sounds started by HapticsManager, "musicPlaying": the loop is running,
//    "musicMuted": the Music setting has muted it}
void DumpSettings(nlohmann::json& out);

}  // namespace game
