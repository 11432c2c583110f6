// PlayerGuidanceController: the hint bubble over the player's head. SetGuidance shows a text for a
// while through the animator's bool "In" (the bubble's show and hide animations belong to the
// animator) and hides it again by a delayed call.
//
// The text may carry the two characters '\' 'n' for a line break; any other backslash is dropped.
// Wiring: the bubble object carries an Animator (with a bool "In") and this component; the scene
// builder hands over the label with setGuidanceTMP before the object wakes up.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
namespace ui {
class WorldText;
}
}  // namespace engine

namespace game {

class PlayerGuidanceController : public engine::Component {
public:
    // Shows `text` for `time` seconds of game time; a hint that is up is replaced at once and its
    // time starts over.
    void SetGuidance(std::string_view text, float time);
    void DeactivateGuidance();
    // Hides the hint now and drops its timed hide, so that it cannot cut a later hint short.
    void HideGuidance();

    void setGuidanceTMP(engine::ui::WorldText* label);
    engine::ui::WorldText* guidanceTMP() const { return guidanceTMP_.get(); }
    bool isShowing() const { return isShowing_; }

    // The label text for a hint: "\n" pairs become line breaks, remaining backslashes vanish.
    static std::string FormatGuidanceText(std::string_view text);

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::WorldText> guidanceTMP_;
    engine::Ref<engine::Animator> animator_;
    int32_t HASH_IN = 0;
    bool isShowing_ = false;
};

}  // namespace game
