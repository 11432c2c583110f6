// The player's settings as plain data: which setting (`SettingType`), how its row edits it
// (`SettingsControlType`), and `SettingModel`, one record per setting shared by the settings panel
// and the row that edits it (rows hold the same record, so a row's change is the panel's change).
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/EnumNames.h"

namespace game {

// Stored values; the names are the preference keys.
enum class SettingType : int32_t { SFX = 0, Music = 1, Vibration = 2 };

enum class SettingsControlType : int32_t { Slider = 0, Switch = 1, Toggle = 2 };

// "SFX", "Music", "Vibration": also the preference key of each setting.
template <>
struct EnumTable<SettingType> {
    static constexpr std::string_view names[] = {"SFX", "Music", "Vibration"};
};

template <>
struct EnumTable<SettingsControlType> {
    static constexpr std::string_view names[] = {"Slider", "Switch", "Toggle"};
};

struct SettingModel {
    engine::Ref<engine::GameObject> obj;                 // the setting's row (layout only)
    engine::Ref<engine::Component> settingController;    // SliderSettingController or SwitchButtonController
    SettingType settingType = SettingType::SFX;
    std::string settingName;                             // display texts (layout only)
    std::string settingDescription;
    SettingsControlType settingsControlType = SettingsControlType::Switch;
    float defaultValue = 1.0f;                           // used while the store holds nothing for it
    float currentValue = 0.0f;                           // the live value, 0..1
};

}  // namespace game
