// SwitchTrackTint: the look of an on/off switch — eases its track between the off and on colours
// as the animator's "On" changes, and shows the switch already in place when it is switched on.
#pragma once
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "game/ui/SwitchButtonController.h"

namespace game {

class SwitchButtonController;

class SwitchTrackTint : public engine::Component {
public:
    void Bind(engine::Animator* animator, engine::ui::Image* track, engine::Color off, engine::Color on);
    // The settings row whose value the switch shows (read when the switch is switched on).
    void setRow(SwitchButtonController* row) { row_.reset(row); }

    // Opening the panel starts the animator over in "Off": jump to the state the row's setting
    // shows instead of sliding every switch in again. Added after the animator, so this runs after
    // its own enable step (and before the panel sets "On" again from the setting).
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();

    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::ui::Image> track_;
    engine::Ref<SwitchButtonController> row_;
    engine::Color off_, on_;
    int32_t hashOn_ = 0;
    float t_ = -1.0f;
};

}  // namespace game
