// Selectable: the base of pressable controls (Button, Toggle, Slider). It owns the interactable
// flag and the pressed and disabled looks: while pressed, its subtree eases to `pressedScale` and
// darkens; while not interactable, it is greyed. The looks apply at draw time, so tweens of the
// object's own scale and colour stay untouched.
#pragma once
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    // Own flag, enabled, active, and every enclosing CanvasGroup interactable.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    // The graphic the control draws with (defaults to the first Graphic on the object).
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g) { target_ = g; }

    float pressedScale() const { return pressedScale_; }
    void setPressedScale(float s) { pressedScale_ = s; }
    float pressedBrightness() const { return pressedBrightness_; }
    void setPressedBrightness(float b) { pressedBrightness_ = b; }

    // How the subtree is drawn now (the canvas asks while drawing). `groupsInteractable`: every
    // enabled CanvasGroup from this object up is interactable (the canvas walk knows it already).
    void ApplyLook(DrawContext& ctx, const RectTransform& rt) const;
    void ApplyLook(DrawContext& ctx, const RectTransform& rt, bool groupsInteractable) const;

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void Update() override;
    void OnDisable() override;

private:
    Ref<Graphic> target_;
    bool interactable_ = true;
    bool pressed_ = false;
    float pressedScale_ = 0.93f;
    float pressedBrightness_ = 0.85f;
    float pressAmount_ = 0.0f;  // eases towards 1 while pressed
};

}  // namespace engine::ui
