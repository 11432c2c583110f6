// SettingsPanelController: owns the player's settings (sound effects, music, vibration). It loads
// each one from the preference store when it is created, drives the panel's rows, keeps the live
// values for everyone to read, and writes each change straight back to the store.
//
// Wiring (scene builder): put it on an object that stays active (not on the panel it shows), made
// inactive while wiring; hand over setUIPanelHolder and setSettingModels, then activate the object:
// its creation step loads the settings, initialises the rows and hides the panel.
// Its creation step is its own (no shared registration): the first `instance()` read finds it. It
// does not survive scene loads.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/MonoSingleton.h"
#include "game/ui/SettingModel.h"

namespace game {

class SettingsPanelController : public MonoSingleton<SettingsPanelController> {
public:
    static constexpr const char* kClassName = "SettingsPanelController";

    void Init() override;

    // The live value of the first setting of that type; -1 when there is none (reads as off).
    float GetSettingValue(SettingType _settingType) const;
    // Records a new value: tells onSettingChanged, updates the model, greets vibration switched on
    // with a peek pulse and its sound, and stores the value under the setting's name. Rows call it.
    void SettingValueChanged(SettingType _settingType, float _newValue);
    // Shows or hides the panel. Closing plays the close sound first; opening re-reads every row from
    // its model.
    void ToggleSettingsPanel(bool state);
    bool isPanelShown() const;

    // Every change, before the value is stored. Listeners remove themselves (Remove(owner)).
    engine::Action<SettingType, float> onSettingChanged;

    // ---- wiring ----------------------------------------------------------------------------------
    void setUIPanelHolder(engine::GameObject* panel) { uiPanelHolder_.reset(panel); }
    engine::GameObject* uiPanelHolder() const { return uiPanelHolder_.get(); }
    // One model per setting type; rows hold the same records.
    void setSettingModels(std::vector<std::shared_ptr<SettingModel>> models) { settingModels_ = std::move(models); }
    const std::vector<std::shared_ptr<SettingModel>>& settingModels() const { return settingModels_; }
    // The first model of that type, or null.
    SettingModel* FindModel(SettingType _settingType) const;

protected:
    // Loads every setting (the stored value, else its default), initialises the rows, hides the panel.
    void Awake() override;

private:
    void InitRow(const std::shared_ptr<SettingModel>& model);

    engine::Ref<engine::GameObject> uiPanelHolder_;
    std::vector<std::shared_ptr<SettingModel>> settingModels_;
};

}  // namespace game
