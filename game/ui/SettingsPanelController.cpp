/*
 * Keeps the player's settings as a list of shared models and moves values between the preference
 * store, those models and the rows on the panel. At creation a value goes from store to model to
 * row; later a change enters through SettingValueChanged and goes to the listeners, the model and
 * the store. The models must be handed over before Awake runs, because stored values are loaded
 * only there.
 */
#include "game/ui/SettingsPanelController.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/ui/HapticsManager.h"
#include "game/ui/MenuManager.h"
#include "game/ui/SliderSettingController.h"
#include "game/ui/SwitchButtonController.h"

namespace game {

namespace {
// Vibration counts as switched on from here (a slider near its end, or a switch).
constexpr float kVibrationOnFrom = 0.99f;
}  // namespace

void SettingsPanelController::Init() {
    // Cleared before the base Init, so the base already sees the choice when it runs.
    persistOnSceneLoad = false;
    MonoSingleton::Init();
}

void SettingsPanelController::Awake() {
    // Each setting is loaded and its row set up before the next is read (a slider row reports its
    // first move at once, and what that triggers sees only the settings loaded so far).
    for (const auto& model : settingModels_) {
        if (!model) continue;
        model->currentValue = engine::PlayerPrefs::GetFloat(ToString(model->settingType), model->defaultValue);
        InitRow(model);
    }
    if (engine::GameObject* panel = uiPanelHolder_.get()) panel->SetActive(false);
}

void SettingsPanelController::InitRow(const std::shared_ptr<SettingModel>& model) {
    // A row with no control, or with one of another class than its type names, makes the cast null
    // and is skipped without a report.
    engine::Component* control = model->settingController.get();
    switch (model->settingsControlType) {
        case SettingsControlType::Slider:
            if (auto* slider = dynamic_cast<SliderSettingController*>(control)) slider->InitSliderController(model);
            break;
        case SettingsControlType::Switch:
            if (auto* sw = dynamic_cast<SwitchButtonController*>(control)) sw->InitSwitchButton(model);
            break;
        case SettingsControlType::Toggle: break;
    }
}

SettingModel* SettingsPanelController::FindModel(SettingType _settingType) const {
    for (const auto& model : settingModels_)
        if (model && model->settingType == _settingType) return model.get();
    return nullptr;
}

float SettingsPanelController::GetSettingValue(SettingType _settingType) const {
    const SettingModel* model = FindModel(_settingType);
    return model ? model->currentValue : -1.0f;
}

void SettingsPanelController::SettingValueChanged(SettingType _settingType, float _newValue) {
    // Listeners run before the model is updated: one that calls GetSettingValue here still gets
    // the old value, so it must use the argument.
    onSettingChanged.Invoke(_settingType, _newValue);
    if (SettingModel* model = FindModel(_settingType)) model->currentValue = _newValue;
    // Tests the new value alone, not the change: 0.98 asks for nothing, while 0.99 followed by 1.0
    // asks twice.
    if (_settingType == SettingType::Vibration && _newValue >= kVibrationOnFrom) {
        if (HapticsManager* haptics = HapticsManager::instance()) haptics->RequestHaptic(HapticType::EnableVibration, true);
    }
    // Uses the same key that Awake reads, and stores the value even when no model has this type.
    engine::PlayerPrefs::SetFloat(ToString(_settingType), _newValue);
}

void SettingsPanelController::ToggleSettingsPanel(bool state) {
    if (!state) {
        if (HapticsManager* haptics = HapticsManager::instance()) haptics->RequestSoundFX(HapticType::CloseMenu);
    }
    MenuManager::SetFullScreenUIState(this, state);
    if (engine::GameObject* panel = uiPanelHolder_.get()) panel->SetActive(state);
    if (state)
        for (const auto& model : settingModels_)
            if (model) InitRow(model);
}

bool SettingsPanelController::isPanelShown() const {
    const engine::GameObject* panel = uiPanelHolder_.get();
    return panel && panel->activeSelf();
}

}  // namespace game
