// SliderSettingController: a settings row edited by a slider (on the same object). It keeps its
// setting's model in step with the slider and shows the row's icon lit or greyed.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/ui/SettingModel.h"

namespace game {

class SliderSettingController : public engine::Component {
public:
    // Below this the row's icon shows the disabled look.
    static constexpr float kIconOffBelow = 0.03f;

    // Remembers the model, subscribes to the slider the first time, moves the slider to the model's
    // value (a move is reported like a drag) and refreshes the icon.
    void InitSliderController(std::shared_ptr<SettingModel> _currentSettingModel);
    // The slider moved: updates the model and the icon and tells the settings panel. Ignored before
    // the row is initialised.
    void OnSliderValueChanged(float newValue);
    void UpdateUI();

    void setSettingIcon(engine::ui::Image* icon) { settingIcon_.reset(icon); }
    void setEnabledSettingIcon(engine::ui::SpritePtr sprite) { enabledSettingIcon_ = std::move(sprite); }
    void setDisabledSettingIcon(engine::ui::SpritePtr sprite) { disabledSettingIcon_ = std::move(sprite); }
    engine::ui::Image* settingIcon() const { return settingIcon_.get(); }
    engine::ui::Slider* settingBar() const { return settingBar_.get(); }
    SettingModel* currentSettingModel() const { return currentSettingModel_.get(); }

    void OnDestroy() override;

private:
    engine::Ref<engine::ui::Image> settingIcon_;
    engine::ui::SpritePtr enabledSettingIcon_, disabledSettingIcon_;
    std::shared_ptr<SettingModel> currentSettingModel_;
    engine::Ref<engine::ui::Slider> settingBar_;
    bool subscribed_ = false;
};

}  // namespace game
