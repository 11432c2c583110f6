#include "engine/ui/PanelTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
float EaseOutCubic(float x) {
    const float k = 1.0f - x;
    return 1.0f - k * k * k;
}
// Ease-out-back: passes 1 by about 6 % near the end, then settles on it.
float EaseOutBack(float x) {
    constexpr float c = 1.3f;
    const float k = x - 1.0f;
    return 1.0f + (c + 1.0f) * k * k * k + c * k * k;
}
}  // namespace

void PanelTransition::setScaleTarget(RectTransform* target) {
    scaleTarget_.reset(target);
    hasTarget_ = target != nullptr;
}

RectTransform* PanelTransition::scaleTarget() const { return scaleTarget_.get(); }

float PanelTransition::ShownAt(float now) const {
    if (closed_) {
        const float t = outDuration > 0.0f ? (now - closedAt_) / outDuration : 1.0f;
        return t >= 1.0f ? 0.0f : shownAtClose_ * (1.0f - std::max(0.0f, t));
    }
    const float t = inDuration > 0.0f ? (now - openedAt_) / inDuration : 1.0f;
    return std::clamp(t, 0.0f, 1.0f);
}

bool PanelTransition::IsClosing() const { return closed_ && ShownAt(Time::unscaledTime()) > 0.0f; }

bool PanelTransition::IsAnimating() const {
    const float shown = ShownAt(Time::unscaledTime());
    return closed_ ? shown > 0.0f : shown < 1.0f;
}

float PanelTransition::ScaleFor(float shown, bool closing) const {
    // Opening pops past full size; closing shrinks straight back.
    const float k = closing ? EaseOutCubic(shown) : EaseOutBack(shown);
    return fromScale + (1.0f - fromScale) * k;
}

float PanelTransition::CurrentScale() const {
    const float shown = ShownAt(Time::unscaledTime());
    if (!closed_ && shown >= 1.0f) return 1.0f;
    return ScaleFor(shown, closed_);
}

void PanelTransition::ApplyLook(DrawContext& ctx, const RectTransform& rt) const {
    const float shown = ShownAt(Time::unscaledTime());
    if (!closed_ && shown >= 1.0f) return;
    if (fade) ctx.alpha *= closed_ ? shown : EaseOutCubic(shown);
    const RectTransform* target = hasTarget_ ? scaleTarget_.get() : &rt;
    if (!target) return;
    ctx.popTarget = target;
    ctx.popScale = ScaleFor(shown, closed_);
}

void PanelTransition::OnEnable() {
    openedAt_ = Time::unscaledTime();
    // Reopened on its way out: it grows back from how far it had shrunk.
    if (closed_) {
        const float shown = ShownAt(openedAt_);
        if (shown > 0.0f && inDuration > 0.0f) openedAt_ -= shown * inDuration;
    }
    closed_ = false;
}

void PanelTransition::OnDisable() {
    const float now = Time::unscaledTime();
    const float shown = ShownAt(now);
    closed_ = true;
    closedAt_ = now;
    // Only a panel closed by its own flag, under a parent that stays on screen, lingers; a panel that
    // goes with its parent, or its scene, simply disappears.
    const Transform* parent = transform()->parent();
    const bool ownFlag = !gameObject()->activeSelf() && (!parent || parent->gameObject()->activeInHierarchy());
    shownAtClose_ = ownFlag ? shown : 0.0f;
}

}  // namespace engine::ui
