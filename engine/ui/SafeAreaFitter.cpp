/*
 * Stretches its element over the parent with its base insets plus the screen's safe insets,
 * converted from pixels by the parent's scale, and does so again only when either input changes.
 */
#include "engine/ui/SafeAreaFitter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void SafeAreaFitter::setBaseInsets(float left, float bottom, float right, float top) {
    base_ = {left, bottom, right, top};
    hasBase_ = true;
    lastScale_ = 0.0f;  // refit with the new base
}

void SafeAreaFitter::Fit() {
    RectTransform* rt = RectOf(gameObject());
    if (!rt) return;
    if (!hasBase_) {
        const Vector2 mn = rt->offsetMin(), mx = rt->offsetMax();
        // The upper-right offsets point inwards as negatives, so -30 becomes an inset of 30.
        base_ = {mn.x, mn.y, -mx.x, -mx.y};
        hasBase_ = true;
    }
    const Transform* parent = rt->parent();
    float scale = parent ? std::fabs(parent->lossyScale().y) : 1.0f;
    // Also catches NaN. A positive scale never equals the 0 that setBaseInsets stores to force a
    // refit.
    if (!(scale > 0.0f)) scale = 1.0f;
    const SafeInsets px = Screen::safeInsets();
    if (px == lastPixels_ && scale == lastScale_) return;
    lastPixels_ = px;
    lastScale_ = scale;
    applied_ = {px.left / scale, px.bottom / scale, px.right / scale, px.top / scale};
    rt->Stretch(base_.left + applied_.left, base_.bottom + applied_.bottom, base_.right + applied_.right,
                base_.top + applied_.top);
}

}  // namespace engine::ui
