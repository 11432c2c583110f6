// SettingRowIcon: shows a settings row's icon lit or crossed out from its setting's live value (the
// switch rows' counterpart of a slider row's icon).
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/SettingModel.h"

namespace game {

class SettingRowIcon : public engine::Component {
public:
    // Below this the icon shows its "off" look, as a slider row's does.
    static constexpr float kIconOffBelow = 0.03f;

    void Bind(std::shared_ptr<SettingModel> model, engine::ui::Image* icon, engine::ui::SpritePtr on,
              engine::ui::SpritePtr off);
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;

private:
    std::shared_ptr<SettingModel> model_;
    engine::Ref<engine::ui::Image> icon_;
    engine::ui::SpritePtr on_, off_;
    int shown_ = -1;  // 1 lit, 0 off, -1 not yet shown
};

}  // namespace game
