/*
 * Keeps an on/off state and mirrors it in a shown graphic, a sliding knob or both. Set stores the
 * state and refreshes the visuals before notifying, while Update eases knobT_ towards the state
 * and redraws through UpdateVisuals.
 */
#include "engine/ui/Toggle.h"

#include "engine/time/Time.h"

namespace engine::ui {

void Toggle::setIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    bool changed = on != isOn_;
    isOn_ = on;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::setSwitch(RectTransform* knob, Graphic* background, Color onColor, Color offColor) {
    knob_ = knob;
    background_ = background;
    onColor_ = onColor;
    offColor_ = offColor;
    knobT_ = -1.0f;
    UpdateVisuals();
}

void Toggle::UpdateVisuals() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
    RectTransform* knob = knob_.get();
    if (!knob) return;
    float target = isOn_ ? 1.0f : 0.0f;
    // An unplaced knob, or one on an inactive toggle, jumps straight to its end instead of
    // sliding.
    if (knobT_ < 0.0f || !isActiveAndEnabled()) knobT_ = target;
    knob->setAnchors({knobT_, 0.5f}, {knobT_, 0.5f});
    knob->setPivot({knobT_, 0.5f});
    // Insets the knob 6 units at either end: +6 at knobT_ 0, 0 midway, -6 at 1.
    knob->setAnchoredPosition({(0.5f - knobT_) * 12.0f, 0.0f});
    if (Graphic* bg = background_.get()) bg->setColor(Color::Lerp(offColor_, onColor_, knobT_));
}

void Toggle::Update() {
    Selectable::Update();
    if (!knob_.get() || knobT_ < 0.0f) return;
    float target = isOn_ ? 1.0f : 0.0f;
    if (knobT_ == target) return;
    float step = Time::unscaledDeltaTime() / 0.15f;
    // Clamping at the target lets the equality test above end the slide, which takes 0.15 s end to
    // end.
    knobT_ = knobT_ < target ? (knobT_ + step > target ? target : knobT_ + step)
                             : (knobT_ - step < target ? target : knobT_ - step);
    UpdateVisuals();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) setIsOn(!isOn_);
}

}  // namespace engine::ui
