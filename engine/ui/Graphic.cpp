/*
 * Draws a graphic either directly through Populate or by appending quads kept from an earlier
 * frame. Draw gathers the inputs into a key and refills the kept list when it differs. Setters
 * reach that key through the version, InvalidateAllQuads through the shared epoch.
 */
#include "engine/ui/Graphic.h"

#include <cstring>

#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
uint32_t g_quadEpoch = 1;
}  // namespace

void Graphic::InvalidateAllQuads() { ++g_quadEpoch; }
uint32_t Graphic::quadEpoch() { return g_quadEpoch; }

void Graphic::Draw(DrawList2D& list, const DrawContext& ctx, const Rect& rect) {
    if (!keepsQuads()) {
        Populate(list, ctx);
        return;
    }
    RectTransform* rt = rectTransform();
    if (!rt) return;
    static_assert(sizeof(QuadKey) == 33 * 4, "keys are compared as bytes: no padding");
    QuadKey key;
    // A graphic that keeps quads must not let Populate depend on context fields left out of this
    // key, such as popScale or ghost, or it would show stale quads.
    key.world = rt->localToWorldMatrix();
    key.rect = rect;
    key.alpha = ctx.alpha;
    key.brightness = ctx.brightness;
    key.saturation = ctx.saturation;
    key.post = ctx.post;
    key.scaleFactor = ctx.scaleFactor;
    key.version = quadsVersion_;
    key.epoch = g_quadEpoch;
    key.countOnly = list.countOnly() ? 1u : 0u;
    if (!quadsKept_ || std::memcmp(&key, &quadKey_, sizeof key) != 0) {
        if (quads_.countOnly() != list.countOnly()) quads_.setCountOnly(list.countOnly());
        quads_.Clear();
        Populate(quads_, ctx);
        quadKey_ = key;
        quadsKept_ = true;
    }
    list.Append(quads_);
}

Color DrawContext::Tint(Color c) const {
    if (saturation < 1.0f) {
        float l = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
        // Pure red at saturation 0.5 has l = 0.299 and becomes about (0.65, 0.15, 0.15).
        c.r = l + (c.r - l) * saturation;
        c.g = l + (c.g - l) * saturation;
        c.b = l + (c.b - l) * saturation;
    }
    return {c.r * brightness, c.g * brightness, c.b * brightness, c.a * alpha};
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    // The walk goes on to the root, so the outermost canvas wins.
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

}  // namespace engine::ui
