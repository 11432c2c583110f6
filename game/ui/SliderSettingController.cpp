/*
 * Values run both ways through the shared SettingModel: initialising moves the slider to the
 * model's value, and the slider's change event writes back to the model, then reaches the icon and
 * SettingsPanelController.
 */
#include "game/ui/SliderSettingController.h"

#include "game/ui/SettingsPanelController.h"

namespace game {

void SliderSettingController::InitSliderController(std::shared_ptr<SettingModel> _currentSettingModel) {
    currentSettingModel_ = std::move(_currentSettingModel);
    // A row may be initialised again with another model; the flag keeps the listener from being
    // added twice.
    if (!subscribed_) {
        subscribed_ = true;
        settingBar_.reset(GetComponent<engine::ui::Slider>());
        if (engine::ui::Slider* bar = settingBar_.get())
            bar->onValueChanged.Add(this, [this](float v) { OnSliderValueChanged(v); });
    }
    // The new model is already stored here, so the change event this raises writes to it and not
    // to the former one.
    if (engine::ui::Slider* bar = settingBar_.get(); bar && currentSettingModel_)
        bar->setValue(currentSettingModel_->currentValue);
    UpdateUI();
}

void SliderSettingController::OnSliderValueChanged(float newValue) {
    if (!currentSettingModel_) return;
    currentSettingModel_->currentValue = newValue;
    UpdateUI();
    if (SettingsPanelController* panel = SettingsPanelController::instance())
        panel->SettingValueChanged(currentSettingModel_->settingType, currentSettingModel_->currentValue);
}

void SliderSettingController::UpdateUI() {
    engine::ui::Image* icon = settingIcon_.get();
    if (!icon || !currentSettingModel_) return;
    icon->setSprite(currentSettingModel_->currentValue < kIconOffBelow ? disabledSettingIcon_ : enabledSettingIcon_);
}

// The listener captures this, so it must go when the component does.
void SliderSettingController::OnDestroy() {
    if (engine::ui::Slider* bar = settingBar_.get()) bar->onValueChanged.Remove(this);
}

}  // namespace game
