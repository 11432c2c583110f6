/*
 * Initialising binds a SettingModel and looks up the animator and its hash once; each toggle then
 * changes the model, the animator and SettingsPanelController, in that order. Both paths set the
 * animator through isOn, so it follows the model.
 */
#include "game/ui/SwitchButtonController.h"

#include "game/ui/SettingsPanelController.h"

namespace game {

bool SwitchButtonController::isOn() const {
    // The cast drops the fraction: 0.9 reads as off, 1.7 as on and 2.0 as off. Without a model the
    // switch reads as off.
    return currentSettingModel_ && static_cast<int32_t>(currentSettingModel_->currentValue) == 1;
}

void SwitchButtonController::InitSwitchButton(std::shared_ptr<SettingModel> _currentSettingModel) {
    currentSettingModel_ = std::move(_currentSettingModel);
    if (!initialized_) {
        initialized_ = true;
        switchAnimator_.reset(GetComponent<engine::Animator>());
        HASH_ON = engine::Animator::StringToHash("On");
    }
    if (engine::Animator* animator = switchAnimator_.get(); animator && animator->isActiveAndEnabled())
        animator->SetBool(HASH_ON, isOn());
}

void SwitchButtonController::OnSwitchToggled() {
    if (!currentSettingModel_) return;
    currentSettingModel_->currentValue = currentSettingModel_->currentValue > 0.0f ? 0.0f : 1.0f;
    if (engine::Animator* animator = switchAnimator_.get()) animator->SetBool(HASH_ON, isOn());
    if (SettingsPanelController* panel = SettingsPanelController::instance())
        panel->SettingValueChanged(currentSettingModel_->settingType, currentSettingModel_->currentValue);
}

}  // namespace game
