// Slider: a value between minValue and maxValue shown by a fill rectangle (and an optional handle),
// set by pressing or dragging along it. The fill's right anchor (and the handle's anchors) follow
// the normalised value, so a fill stretched over a track shows the value at any size.
#pragma once
#include "engine/core/Action.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, BottomToTop };

    float value() const { return value_; }
    // Clamps (and rounds with wholeNumbers); onValueChanged fires when the value changes.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue_ + (maxValue_ - minValue_) * t); }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool w) { wholeNumbers_ = w; setValue(value_); }
    Direction direction() const { return direction_; }
    void setDirection(Direction d) { direction_ = d; UpdateVisuals(); }

    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* r) { fill_ = r; UpdateVisuals(); }
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* r) { handle_ = r; UpdateVisuals(); }

    Action<float> onValueChanged;

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screen);
    void UpdateVisuals();

    float value_ = 0.0f, minValue_ = 0.0f, maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_;
};

}  // namespace engine::ui
