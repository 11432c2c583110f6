/*
 * Polls the shared model and swaps the sprite only when the value crosses the threshold, so
 * changing the value needs no call to the icon.
 */
#include "game/ui/SettingRowIcon.h"

namespace game {

void SettingRowIcon::Bind(std::shared_ptr<SettingModel> model, engine::ui::Image* icon, engine::ui::SpritePtr on,
                          engine::ui::SpritePtr off) {
    model_ = std::move(model);
    icon_.reset(icon);
    on_ = std::move(on);
    off_ = std::move(off);
    // Matches neither look, so the call below sets the sprite even after a rebind.
    shown_ = -1;
    LateUpdate();
}

void SettingRowIcon::LateUpdate() {
    engine::ui::Image* icon = icon_.get();
    if (!icon || !model_) return;
    // A value equal to the threshold counts as lit; 0.02 is off.
    const int lit = model_->currentValue < kIconOffBelow ? 0 : 1;
    if (lit == shown_) return;
    shown_ = lit;
    icon->setSprite(lit ? on_ : off_);
}

}  // namespace game
