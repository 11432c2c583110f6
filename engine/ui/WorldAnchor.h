// WorldAnchor: keeps an interface element over a point of the 3D world (a health bar over a crystal,
// a tag over a character). The element sits directly under a screen canvas; every frame, after the
// routines, it is pinned at the target's projected position (plus a world offset, then a canvas
// offset), so it always faces the viewer at a readable, window-independent size. While the point
// is behind the camera, or there is no camera or target, its CanvasGroup hides the element.
//
// Projection is WorldText's (Camera::main, or the projector tests install), so labels and anchored
// elements agree. Placing reads only cached references: no allocation per frame.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;

class WorldAnchor : public Component {
public:
    Transform* target() const { return target_.get(); }
    void setTarget(Transform* t) { target_ = t; }
    Vector3 worldOffset;   // added to the target's position before projecting, world units
    Vector2 canvasOffset;  // added after projecting, canvas units

    // Where the element was last pinned (screen pixels) and whether it was shown there.
    Vector2 screenPosition() const { return screen_; }
    bool onScreen() const { return onScreen_; }

    // Pins the element now (it also does so when switched on and after each frame's routines).
    void Place();

    void Awake() override;
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    Ref<Transform> target_;
    Ref<Canvas> canvas_;
    Ref<CanvasGroup> group_;
    Vector2 screen_;
    bool onScreen_ = false;
};

}  // namespace engine::ui
