// SettingsFactory: builds the settings feature into the game scene — the settings screen and the
// HUD's gear button from their layout (content/ui/settings.json), the SettingsPanelController that
// owns the values and the rows that edit them, the HapticsManager with its sound channels, the tap
// sound of every button, and the background music (content/sounds.json) — and adds the settings'
// part of the automation state dump.
//
// Call BuildSettings once per game scene, after the interface exists:
//   InterfaceHandles ui = InterfaceBuilder::Build();
//   BuildSettings(ui.canvas->transform(), ui.gamePlayPanel->transform());
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/ui/HapticsManager.h"
#include "game/ui/SettingModel.h"

namespace game {

class ContentNode;
class ContentReader;
struct LayoutFile;
class SettingsPanelController;

// content/sounds.json (read by SettingsContent): which synthesized sound each event and a button tap plays, how loud, on how
// many channels, and the background music. Missing keys keep these defaults; wrong ones are reported.
struct SoundsDef {
    static constexpr int32_t kMaxChannels = 16;

    float maxSFXVolume = HapticsManager::kDefaultMaxSFXVolume;
    int32_t channels = 4;
    std::string click = "click";  // the tap sound of every button; empty: none
    std::string musicClip = "music_loop";
    float musicVolume = 0.5f;
    // Sound names (game::GameSounds names) per HapticType; an empty name plays nothing.
    std::vector<std::pair<HapticType, std::string>> effects{
        {HapticType::CloseMenu, "close_menu"},    {HapticType::EnableVibration, "pop"},
        {HapticType::MoneyCollect, "money_collect_0"}, {HapticType::Stacking, "coin"},
        {HapticType::Upgrade, "upgrade"},         {HapticType::BuildingDestroyed, "error"},
        {HapticType::WaveCompleted, "fuse"},      {HapticType::LevelCompleted, "hatch"},
        {HapticType::ClockTicking, "click"},
    };
    // The sounds of game moments ("events": {"Strike": {"clips", "volume", "minGap", "runGap"}});
    // an event left out is silent.
    struct EventSound {
        SoundEvent event = SoundEvent::Strike;
        std::vector<std::string> clips;
        float volume = 1.0f, minGap = 0.0f, runGap = 0.0f;
    };
    std::vector<EventSound> events;
};

// Builds everything (see the top of this file) and returns the panel controller (null when the
// settings layout is unusable; reported). `canvasRoot` gets the full-screen panel (drawn above what
// is already there); `hudPanel` (may be null) gets the gear button. A HapticsManager that survived a
// scene load is reused. Reads content/sounds.json and content/ui/settings.json unless given.
SettingsPanelController* BuildSettings(engine::Transform* canvasRoot, engine::Transform* hudPanel);
SettingsPanelController* BuildSettings(engine::Transform* canvasRoot, engine::Transform* hudPanel, const SoundsDef& sounds);
SettingsPanelController* BuildSettings(engine::Transform* canvasRoot, engine::Transform* hudPanel, const SoundsDef& sounds,
                                       const LayoutFile& layout);

// Checks the settings rows of the settings layout (content/ui/settings.json "params.rows") for the
// content check at start: setting and control names, defaults 0..1, the element names each row needs.
void CheckSettingsRows(const ContentNode& layout);

// Adds "settings" to the state dump without creating any manager:
//   {"SFX", "Music", "Vibration": live values (-1 when absent), "panelOpen": bool,
//    "hasVibrator": bool, "vibrationPulses": pulses the vibration device recorded,
//    "soundsPlayed": sounds started by HapticsManager (button taps included), "musicPlaying": the
//    loop is running, "musicMuted": the Music setting has muted it, "notation": "Short" or "Full"}
void DumpSettings(nlohmann::json& out);

}  // namespace game
