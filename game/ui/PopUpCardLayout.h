// PopUpCardLayout: keeps the generic pop-up's card snug around what it shows — with an icon the card
// is taller and the description starts under the icon; without one the card is shorter and the
// description takes the icon's room. The icon's glow comes and goes with the icon.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class PopUpCardLayout : public engine::Component {
public:
    // One look of the card: its height and where the description's box begins below the card's top
    // (canvas units).
    struct Fit {
        float cardHeight = 0.0f;
        float bodyTop = 0.0f;
    };

    // Any reference may be null (the layout lacks it): then nothing is adjusted.
    void Bind(engine::ui::Image* icon, engine::GameObject* glow, engine::ui::RectTransform* card,
              engine::ui::Text* body, Fit withIcon, Fit withoutIcon);
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    engine::Ref<engine::ui::Image> icon_;
    engine::Ref<engine::GameObject> glow_;
    engine::Ref<engine::ui::RectTransform> card_;
    engine::Ref<engine::ui::Text> body_;
    Fit withIcon_, withoutIcon_;
    int applied_ = -1;  // 1 with icon, 0 without, -1 not yet
};

}  // namespace game
