// PanelTransition: the look of a panel or pop-up opening and closing. Switched on, the element fades
// in and its `scaleTarget` (the card of a pop-up; none: the element itself) pops from `fromScale` to
// full size with a small overshoot; switched off by its own active flag, it keeps being drawn for
// `outDuration` seconds, fading and shrinking, though it is already closed.
//
// The transition is only a look, applied while the canvas draws (like a pressed button's squash):
// the element is open and takes presses from the moment it is switched on, and it is closed, out of
// every hit test and the automation's reach, from the moment it is switched off. Timing is real
// time, so menus shown while the game is paused still animate. Nothing is allocated per frame.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RectTransform;

class PanelTransition : public Component {
public:
    float inDuration = 0.22f;   // seconds of the fade and pop in
    float outDuration = 0.14f;  // seconds of the fade and shrink out
    float fromScale = 0.86f;    // the scale target's size at the start of the pop in and end of the out
    bool fade = true;           // whether the whole element fades with it

    void setScaleTarget(RectTransform* target);
    RectTransform* scaleTarget() const;

    // How open the element looks at `now` (real time): 0 hidden, 1 fully shown.
    float ShownAt(float now) const;
    // Whether a closed element is still being drawn on its way out.
    bool IsClosing() const;
    // Whether the opening or closing look is still moving.
    bool IsAnimating() const;
    // The scale the scale target is drawn at now (1 when at rest).
    float CurrentScale() const;

    // Applies the look to the element's own drawing context (the canvas calls it while drawing).
    void ApplyLook(DrawContext& ctx, const RectTransform& rt) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float ScaleFor(float shown, bool closing) const;

    Ref<RectTransform> scaleTarget_;
    bool hasTarget_ = false;
    float openedAt_ = -1e9f;
    float closedAt_ = -1e9f;
    float shownAtClose_ = 0.0f;
    bool closed_ = true;
};

}  // namespace engine::ui
