// EventSystem: turns the primary pointer (engine/input) into presses, clicks, drags and scrolls on
// interface elements. It runs in the frame's input phase, after Input has advanced, and before the
// floating joystick reads the pointer.
//
// Hit test: over every active root canvas (highest sortingOrder first) the topmost graphic — the one
// drawn last — that is a raycast target, enabled, active, inside its masks and not under a CanvasGroup
// that stops raycasts, whose rectangle holds the point. Events then go to the nearest object, from the
// hit object up through its parents, that has a component implementing the event's handler.
// A press that starts on a raycast target belongs to the interface until it is released: the joystick
// never sees it. A drag that moves past dragThreshold pixels goes to the drag handler; when that is not
// the pressed object (a list scrolled by a press on one of its buttons) the press is cancelled, no click.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

struct PointerEventData {
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // movement since the last frame
    Vector2 pressPosition;  // where the press began
    float scrollDelta = 0;  // wheel steps, positive away from the user (content moves down)
    GameObject* pointerPress = nullptr;  // object that received the press
    bool dragging = false;
};

// Mix-ins for components that react to the pointer.
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(const PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(const PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(const PointerEventData&) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(const PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(const PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(const PointerEventData&) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(const PointerEventData&) = 0; };

class EventSystem {
public:
    // True while the pointer is over a raycast target or a press that began on one is held.
    static bool IsPointerOverUI();
    // True from a press that began on the interface until its release (the joystick's test).
    static bool IsPressOnUI();
    // The topmost raycast target under a screen point (null: none). Lays out the canvases first.
    static GameObject* RaycastTopmost(Vector2 screenPoint);
    // The object receiving the current press (null when none or it was cancelled by a drag).
    static GameObject* pressedObject();

    // Automation (the harness's `tap NAME`), held to what a finger can do: the element of that name
    // that is active, on an active canvas, not faded out or blocked by a CanvasGroup, on screen and
    // inside its masks, with an enabled click handler (a Button must be interactable), and that a
    // press at its visible centre reaches (see CoveredBy). When several qualify, the topmost wins.
    // Null when none; `why` (optional) then says why, naming what covers it.
    static GameObject* FindClickable(std::string_view name, std::string* why = nullptr);
    // Centre of the part of the element's rectangle that is on screen and inside its masks; false
    // when none of it is.
    static bool VisibleCentre(GameObject* go, Vector2& out);
    // What a real press at the element's visible centre would reach instead of it: the topmost
    // raycast target there, unless that is the element, inside it, or hands its click to the same
    // handler. Null when the press reaches the element; the element itself when nothing is hit.
    static GameObject* CoveredBy(GameObject* go);
    // "Panel/Row/Button": the object's names from below the canvas root, for messages.
    static std::string PathOf(const GameObject* go);
    // Sends press, release and click to the element's handlers as a tap in its centre would. False if
    // it has no enabled click handler or it is not interactable.
    static bool SimulateClick(GameObject* go);
    // FindClickable then SimulateClick; false with a reason.
    static bool Tap(std::string_view name, std::string& why);

    // Screen pixels the pointer must move before a press becomes a drag.
    static float dragThreshold();
    static void setDragThreshold(float px);

    // Runs the pointer for this frame (installed as an input-phase hook; tests may call it directly).
    static void Process();
    // Installs the input-phase hooks (idempotent; canvases and joysticks do it when created).
    static void Install();
    // Forgets presses and drags (tests).
    static void Reset();
};

}  // namespace engine::ui
