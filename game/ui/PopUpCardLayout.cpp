/*
 * Picks one of two size pairs by whether the icon object is active, and remembers the choice in
 * applied_ so the frame-by-frame LateUpdate call rewrites the sizes only when that state flips.
 */
#include "game/ui/PopUpCardLayout.h"

namespace game {

void PopUpCardLayout::Bind(engine::ui::Image* icon, engine::GameObject* glow, engine::ui::RectTransform* card,
                           engine::ui::Text* body, Fit withIcon, Fit withoutIcon) {
    icon_.reset(icon);
    glow_.reset(glow);
    card_.reset(card);
    body_.reset(body);
    withIcon_ = withIcon;
    withoutIcon_ = withoutIcon;
    // Forgets the earlier choice, so binding again applies the new sizes even if the icon's state
    // is unchanged.
    applied_ = -1;
    Apply();
}

void PopUpCardLayout::Apply() {
    engine::ui::Image* icon = icon_.get();
    engine::ui::RectTransform* card = card_.get();
    engine::ui::Text* body = body_.get();
    if (!card || !body) return;
    const int hasIcon = icon && icon->gameObject()->activeSelf() ? 1 : 0;
    // Runs before the early return below, so a glow switched by other code is put right even when
    // the fit stays the same.
    if (engine::GameObject* glow = glow_.get(); glow && glow->activeSelf() != (hasIcon == 1)) glow->SetActive(hasIcon == 1);
    if (hasIcon == applied_) return;
    applied_ = hasIcon;
    const Fit& fit = hasIcon ? withIcon_ : withoutIcon_;
    card->setSize({card->size().x, fit.cardHeight});
    // Only the top edge moves: the description keeps its side and bottom insets from the layout.
    engine::ui::RectTransform* rt = engine::ui::RectOf(body);
    // The offset counts upward, so a bodyTop of 120 is written as -120.
    rt->setOffsetMax({rt->offsetMax().x, -fit.bodyTop});
}

}  // namespace game
