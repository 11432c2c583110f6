/*
 * Each change of value, whether from a setter, a new range or the pointer, ends in Set, which
 * clamps, rounds if asked, stores, redraws and then notifies. Presses and drags become a 0 to 1
 * position along the track and join that same route through setNormalizedValue. UpdateVisuals
 * writes the position into the anchors of the fill and the handle, either of which may be absent.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace engine::ui {

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero.
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

void Slider::setRange(float mn, float mx) {
    minValue_ = mn;
    maxValue_ = mx < mn ? mn : mx;
    // Runs the old value through the new limits: 0.5 under a new range of 2 to 5 becomes 2, and
    // listeners are told.
    Set(value_, true);
}

void Slider::setValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    v = Mathf::Clamp(v, minValue_, maxValue_);
    if (wholeNumbers_) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Comes last so that a listener reading the slider finds the new value and anchors already in
    // place.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool horizontal = direction_ == Direction::LeftToRight;
    if (RectTransform* f = fill_.get()) {
        Vector2 mn = f->anchorMin(), mx = f->anchorMax();
        if (horizontal) { mn.x = 0; mx.x = t; }
        else { mn.y = 0; mx.y = t; }
        f->setAnchors(mn, mx);
    }
    if (RectTransform* h = handle_.get()) {
        Vector2 mn = h->anchorMin(), mx = h->anchorMax();
        if (horizontal) mn.x = mx.x = t;
        else mn.y = mx.y = t;
        h->setAnchors(mn, mx);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The track is the fill's parent (or the slider itself).
    RectTransform* track = nullptr;
    if (RectTransform* f = fill_.get()) track = dynamic_cast<RectTransform*>(f->parent());
    if (!track) track = RectOf(gameObject());
    if (!track) return;
    Rect r = track->rect();
    Vector2 local = track->ScreenToLocal(screen);
    float t = direction_ == Direction::LeftToRight ? (r.width > 0 ? (local.x - r.x) / r.width : 0.0f)
                                                   : (r.height > 0 ? (local.y - r.y) / r.height : 0.0f);
    setNormalizedValue(Mathf::Clamp01(t));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnBeginDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine::ui
