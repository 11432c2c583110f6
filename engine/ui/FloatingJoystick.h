// FloatingJoystick: the on-screen stick that steers the player. It appears where the pointer goes
// down outside the interface (not on a raycast target) and inside its own rectangle (a full-screen
// element catches presses anywhere); its knob follows the pointer within `radius`, and it reports a
// direction with each component in -1..1 and length at most 1, zero inside the dead zone and after
// release. On a desktop, WASD and the arrow keys drive the same direction while no press is held.
// The automation harness presses it like a finger, through Input's pointer; tests and benchmarks
// may instead hold it with SetSimulatedDirection (shown at the home position like a real press)
// and let go with ClearSimulated. It draws its base and knob only while held, the base kept whole
// inside its element and above `floor` (the bottom buttons' band): a press near an edge or on the
// band draws the stick moved inwards, the knob keeping the finger's offset from the press, while the
// direction is still read from the press point.
// Runs in the input phase, right after the event system, so FixedUpdate sees the fresh direction.
#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

class FloatingJoystick : public ui::Graphic {
public:
    FloatingJoystick() { raycastTarget_ = false; }

    Vector2 Direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    bool isHeld() const { return held_; }
    // How many presses the stick has taken: a caller that presses waits until this grows, which
    // tells its own press from one still held from before.
    int presses() const { return presses_; }
    // Where the press that holds the stick went down (screen pixels); meaningful while held.
    Vector2 pressPosition() const { return center_; }
    // Knob travel in screen pixels: a finger this far from the press point is at full deflection.
    float radiusPixels() const { return RadiusPixels(); }

    // Knob travel in canvas units.
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }
    // Deflections below this fraction of the radius read as zero.
    float deadZone() const { return deadZone_; }
    void setDeadZone(float d) { deadZone_ = d; }
    bool keyboardEnabled() const { return keyboard_; }
    void setKeyboardEnabled(bool v) { keyboard_ = v; }
    // Where a simulated stick is drawn, as a fraction of the element's rectangle.
    void setHomePosition(Vector2 normalized) { home_ = normalized; }
    // Canvas units above the element's bottom that the drawn base keeps clear of.
    float floor() const { return floor_; }
    void setFloor(float canvasUnits) { floor_ = canvasUnits; }
    // Where the base is drawn now (screen pixels): the press point moved inside the allowed area.
    Vector2 drawnCenter() const;
    // The drawn base's reach from its centre, shadow included (screen pixels).
    float drawnReach() const { return RadiusPixels() * kShadowReach; }

    void SetSimulatedDirection(Vector2 d);
    void ClearSimulated();
    bool isSimulated() const { return simulated_; }

    // Reads the pointer and keys for this frame (called for every active joystick by the event system).
    void Process();
    static void ProcessAll();

    void Populate(DrawList2D& list, const ui::DrawContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetFromOffset(Vector2 offsetPixels, float radiusPixels);
    float RadiusPixels() const;

    Vector2 direction_{};
    bool held_ = false;       // a pointer press owns the stick
    int presses_ = 0;
    bool simulated_ = false;
    Vector2 simulatedInput_{};
    Vector2 center_{};        // screen pixels of the base
    Vector2 knob_{};          // screen pixels of the knob
    float radius_ = 130.0f;
    float deadZone_ = 0.1f;
    bool keyboard_ = true;
    Vector2 home_{0.5f, 0.2f};
    float shown_ = 0.0f;      // fade of base and knob
    float floor_ = 0.0f;
    static constexpr float kShadowReach = 1.32f;  // the base's soft shadow and its drop, in radii
};

}  // namespace engine
