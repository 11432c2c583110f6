#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"

namespace engine::ui {

Color DrawContext::Tint(Color c) const {
    if (saturation < 1.0f) {
        float l = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
        c.r = l + (c.r - l) * saturation;
        c.g = l + (c.g - l) * saturation;
        c.b = l + (c.b - l) * saturation;
    }
    return {c.r * brightness, c.g * brightness, c.b * brightness, c.a * alpha};
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

}  // namespace engine::ui
