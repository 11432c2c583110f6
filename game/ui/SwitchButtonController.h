// SwitchButtonController: a settings row edited by an on/off switch. A press of the switch button
// flips the setting between 0 and 1; the animator on the same object shows it through its bool "On".
#pragma once
#include <cstdint>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/SettingModel.h"

namespace game {

class SwitchButtonController : public engine::Component {
public:
    // Remembers the model, finds the animator the first time, and sets "On" from the model's value
    // (whole part equal to 1) while the animator is running.
    void InitSwitchButton(std::shared_ptr<SettingModel> _currentSettingModel);
    // The switch button's press: any value above 0 becomes 0, otherwise 1; tells the settings panel.
    // Ignored before the row is initialised.
    void OnSwitchToggled();

    engine::Animator* switchAnimator() const { return switchAnimator_.get(); }
    SettingModel* currentSettingModel() const { return currentSettingModel_.get(); }
    // Whether the model reads as on (what "On" shows).
    bool isOn() const;

private:
    engine::Ref<engine::Animator> switchAnimator_;
    std::shared_ptr<SettingModel> currentSettingModel_;
    int32_t HASH_ON = 0;
    bool initialized_ = false;
};

}  // namespace game
