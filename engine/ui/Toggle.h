// Toggle: an on/off switch flipped by a tap. Its `graphic` (a check mark, a knob) is shown while on;
// with a knob set, the knob slides between the left and right ends of the toggle instead.
#pragma once
#include "engine/core/Action.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    // onValueChanged fires when the state changes.
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g) { graphic_ = g; UpdateVisuals(); }
    // A switch: the knob sits at the right end while on, the left while off; the background graphic
    // takes onColor / offColor.
    void setSwitch(RectTransform* knob, Graphic* background, Color onColor, Color offColor);

    Action<bool> onValueChanged;

    void OnPointerClick(const PointerEventData&) override;
    void Update() override;

private:
    void Set(bool on, bool notify);
    void UpdateVisuals();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<RectTransform> knob_;
    Ref<Graphic> background_;
    Color onColor_, offColor_;
    float knobT_ = -1.0f;  // eases towards 0 (off) or 1 (on); -1 not placed yet
};

}  // namespace engine::ui
