// Selectable: the base of pressable controls (Button, Toggle, Slider). It owns the interactable
// flag and the pressed and disabled looks: while pressed, its subtree squashes to `pressedScale` and
// darkens; let go, it springs back with a small overshoot and settles at exactly its own size within
// kSpringTime; while not interactable, it is greyed. The looks apply at draw time, so tweens of the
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
    // How far the press look is applied now: 1 squashed, 0 at rest, below 0 the spring's overshoot.
    float pressAmount() const { return pressAmount_; }
    // The scale the press look draws the subtree at now (1 at rest).
    float lookScale() const { return 1.0f + (pressedScale_ - 1.0f) * pressAmount_; }
    static constexpr float kSquashTime = 0.07f;  // seconds to squash fully
    static constexpr float kSpringTime = 0.28f;  // seconds from let-go to rest

    // The graphic the control draws with (defaults to the first Graphic on the object).
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g) { target_ = g; }

    float pressedScale() const { return pressedScale_; }
    void setPressedScale(float s) { pressedScale_ = s; }
    // One of a row of tabs: the chosen tab (made not interactable) is drawn at full colour and a
    // little larger instead of greyed, the others stay pressable and are drawn dimmer.
    bool tabLook() const { return tabLook_; }
    void setTabLook(bool v) { tabLook_ = v; }
    static constexpr float kChosenTabScale = 1.05f;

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
    bool tabLook_ = false;
    float pressedScale_ = 0.93f;
    float pressedBrightness_ = 0.85f;
    float pressAmount_ = 0.0f;  // eases towards 1 while pressed, springs back to 0 after
    float releaseFrom_ = 0.0f;  // the amount at the let-go
    float releaseTime_ = -1.0f; // seconds since the let-go while springing back; -1 otherwise
};

}  // namespace engine::ui
