// BackdropTap: the dim backdrop behind a pop-up's card closes the pop-up when tapped, as its close
// button would (the button's own action and tap sound run, and nothing happens while the button
// cannot be pressed). The backdrop catches the press, so nothing under it is pressed. Switched off
// (a pop-up that must be answered with its button), it still catches the press and does nothing.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace game {

class BackdropTap : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    // The close button, by element name, looked up near the backdrop by Resolve.
    void setTargetName(std::string_view name) { targetName_ = name; }
    const std::string& targetName() const { return targetName_; }
    void setTarget(engine::ui::Button* button) { target_.reset(button); }
    engine::ui::Button* target() const { return target_.get(); }
    // Finds the nearest element named targetName() that is a button: among the backdrop's siblings'
    // subtrees first, then further up. False when there is none.
    bool Resolve();

    void OnPointerClick(const engine::ui::PointerEventData&) override;

private:
    std::string targetName_;
    engine::Ref<engine::ui::Button> target_;
};

}  // namespace game
