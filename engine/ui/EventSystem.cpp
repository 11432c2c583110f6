/*
 * Keeps one press at a time in the shared state g and advances it on each Process call: a raycast
 * picks the hit graphic, FindHandler climbs from it to an object that handles the event, and
 * Execute calls the handlers there. Press, drag and release all go through g, so their order
 * matters. The name-based half (FindClickable, SimulateClick, Tap) uses the same helpers but
 * leaves g alone.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/ui/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/detail/CanvasWalk.h"

namespace engine::ui {

namespace {

struct State {
    Ref<GameObject> press;   // receives up and click
    Ref<GameObject> drag;    // receives drag events
    // Set by a hit even when nothing there handles a press, so a plain graphic still keeps the
    // press for the interface.
    bool pressOnUI = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vector2 pressPosition;
    float dragThreshold = 10.0f;
    bool installed = false;
};
State g;

// Looks at start itself first. Disabled components do not count, so an object whose only handler
// is disabled passes the event on to its parents. A null start gives null, which lets callers pass
// a raycast result directly.
template <class I>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        for (const auto& c : go->components())
            if (c && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return go;
    }
    return nullptr;
}

template <class I, class F>
void Execute(GameObject* go, F&& fn) {
    if (!go) return;
    // Handlers may add components; walk by index over the list as it was.
    const size_t n = go->components().size();
    // The second bound keeps the index in range if a handler removes components.
    for (size_t i = 0; i < n && i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (c && c->isActiveAndEnabled())
            if (I* h = dynamic_cast<I*>(c)) fn(*h);
    }
}

// Copies the state as it is now, so callers update g first: a begin-drag event carries dragging =
// true because the flag is set before this runs.
PointerEventData MakeData(Vector2 pos) {
    PointerEventData d;
    d.position = pos;
    d.delta = Input::pointerDelta();
    d.pressPosition = g.pressPosition;
    d.pointerPress = g.press.get();
    d.dragging = g.dragging;
    return d;
}

bool HasRaycastGraphic(GameObject* go, int depth = 0) {
    if (!go->activeInHierarchy()) return false;
    for (const auto& c : go->components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->raycastTarget() && gr->isActiveAndEnabled()) return true;
    // The object's own graphics were checked above, so a graphic nine levels down still counts and
    // one ten levels down does not.
    if (depth > 8) return false;
    for (Transform* ch : go->transform()->children())
        if (HasRaycastGraphic(ch->gameObject(), depth + 1)) return true;
    return false;
}

// Why an object of the asked name cannot be tapped (empty when it can).
std::string Blocker(GameObject* go) {
    if (!go->activeInHierarchy()) return "is not active";
    GameObject* handler = FindHandler<IPointerClickHandler>(go);
    if (!handler) return "has nothing to click";
    if (auto* s = handler->GetComponent<Selectable>(); s && !s->IsInteractable()) return "is not interactable";
    if (!CanvasGroup::AllowsInteraction(go->transform()) || !CanvasGroup::AllowsRaycasts(go->transform()))
        return "is not interactable";
    // Groups multiply: 0.05 inside 0.1 gives 0.005, which counts as faded out though neither group
    // alone would.
    if (CanvasGroup::EffectiveAlpha(go->transform()) <= 0.01f) return "is faded out";
    if (!HasRaycastGraphic(go)) return "has no visible graphic";
    RectTransform* rt = RectOf(go);
    if (!rt) return "is not an interface element";
    Rect r = rt->screenRect();
    Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (r.width <= 0 || r.height <= 0 || !r.Overlaps(screen)) return "is off screen";
    Rect clip;
    if (detail::MaskClip(rt, clip) && !r.Overlaps(clip)) return "is scrolled out of view";
    return {};
}

// Parents come before children and earlier siblings before later ones, an order FindClickable
// relies on. Inactive objects are collected too, so Blocker can report them.
void Collect(Transform* t, std::string_view name, std::vector<GameObject*>& found) {
    GameObject* go = t->gameObject();
    if (go->name() == name) found.push_back(go);
    for (Transform* ch : t->children()) Collect(ch, name, found);
}

bool IsInside(const GameObject* go, const GameObject* ancestor) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// Rectangles {0, 0, 100, 100} and {80, 90, 50, 50} give {80, 90, 20, 10}. Without an overlap the
// size is clamped to zero instead of going negative, and VisibleCentre takes that as nothing
// visible.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

bool EventSystem::IsPressOnUI() { return g.pressOnUI && Input::GetPointer(); }

bool EventSystem::IsPointerOverUI() {
    if (IsPressOnUI()) return true;
    return RaycastTopmost(Input::pointerPosition()) != nullptr;
}

GameObject* EventSystem::pressedObject() { return g.press.get(); }

GameObject* EventSystem::RaycastTopmost(Vector2 p) {
    const std::vector<Canvas*>& active = Canvas::Active();
    // Active is in drawing order, so walking it backwards meets the topmost canvas first, and a
    // hit there hides the canvases below. Each one is laid out just before its test so that the
    // test sees current rectangles.
    for (size_t i = active.size(); i-- > 0;) {
        Canvas* c = active[i];
        c->UpdateLayout();
        if (GameObject* hit = detail::RaycastTree(c->transform(), p)) return hit;
    }
    return nullptr;
}

float EventSystem::dragThreshold() { return g.dragThreshold; }
void EventSystem::setDragThreshold(float px) { g.dragThreshold = px; }

void EventSystem::Process() {
    Vector2 pos = Input::pointerPosition();
    if (Input::GetPointerDown()) {
        g.press.reset();
        g.drag.reset();
        g.dragging = false;
        g.eligibleForClick = true;
        g.pressPosition = pos;
        GameObject* hit = RaycastTopmost(pos);
        g.pressOnUI = hit != nullptr;
        if (hit) {
            GameObject* down = FindHandler<IPointerDownHandler>(hit);
            GameObject* click = FindHandler<IPointerClickHandler>(hit);
            // The down handler wins; the click handler stands in when there is none, so a
            // click-only object still has a press to match at release.
            g.press = down ? down : click;
            g.drag = FindHandler<IDragHandler>(hit);
            PointerEventData d = MakeData(pos);
            Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        }
    } else if (Input::GetPointer() && g.pressOnUI) {
        GameObject* drag = g.drag.get();
        // Measured from where the press began, not per frame: with the default threshold, 6 px
        // across and 8 px up make a distance of 10 and start the drag.
        if (drag && !g.dragging && Vector2::Distance(pos, g.pressPosition) >= g.dragThreshold) {
            g.dragging = true;
            PointerEventData d = MakeData(pos);
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            // When the drag handler is the pressed object itself, the press and its claim to a
            // click are kept.
            if (g.press.get() && g.press.get() != drag) {
                // A list dragged by a press on one of its buttons: the button lets go, no click.
                Execute<IPointerUpHandler>(g.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                g.press.reset();
                g.eligibleForClick = false;
            }
        }
        if (g.dragging && drag && (Input::pointerDelta().x != 0 || Input::pointerDelta().y != 0)) {
            PointerEventData d = MakeData(pos);
            Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
        }
    }
    // Not an else branch: a press and release within one frame go through both blocks in a single
    // call.
    if (Input::GetPointerUp() && g.pressOnUI) {
        PointerEventData d = MakeData(pos);
        GameObject* press = g.press.get();
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        if (press && g.eligibleForClick) {
            // The raycast is repeated at the release point, so sliding off the pressed object
            // before letting go gives no click.
            GameObject* under = FindHandler<IPointerClickHandler>(RaycastTopmost(pos));
            if (under == press) Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
        if (g.dragging)
            Execute<IEndDragHandler>(g.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        g.press.reset();
        g.drag.reset();
        g.dragging = false;
        g.pressOnUI = false;
    }
    if (float s = Input::scrollDelta(); s != 0.0f) {
        if (GameObject* target = FindHandler<IScrollHandler>(RaycastTopmost(pos))) {
            PointerEventData d = MakeData(pos);
            d.scrollDelta = s;
            Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d); });
        }
    }
}

bool EventSystem::VisibleCentre(GameObject* go, Vector2& out) {
    RectTransform* rt = go ? RectOf(go) : nullptr;
    if (!rt) return false;
    Rect r = Intersect(rt->screenRect(), {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    Rect clip;
    if (detail::MaskClip(rt, clip)) r = Intersect(r, clip);
    if (r.width <= 0 || r.height <= 0) return false;
    // An element 200 wide at x = -100 shows from 0 to 100, so its visible centre is at x = 50
    // rather than 0. On false, out is left unchanged.
    out = r.center();
    return true;
}

GameObject* EventSystem::CoveredBy(GameObject* go) {
    Vector2 p;
    if (!VisibleCentre(go, p)) return nullptr;
    GameObject* hit = RaycastTopmost(p);
    // A press lands on the control when the hit is the control or inside it, or when the hit
    // hands its click to the control (a label on a button that does not catch presses itself).
    if (hit && (IsInside(hit, go) || FindHandler<IPointerClickHandler>(hit) == FindHandler<IPointerClickHandler>(go)))
        return nullptr;
    return hit ? hit : go;
}

// Names are prepended while climbing: Button, then Row/Button, then Panel/Row/Button. The canvas
// root is left out only when something below it is already in the path, so a canvas asked for
// directly still gets its name.
std::string EventSystem::PathOf(const GameObject* go) {
    std::string path;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        // The canvas root adds nothing a reader needs.
        if (!t->parent() && t->gameObject()->GetComponent<Canvas>() && !path.empty()) break;
        path.insert(0, path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/");
    }
    return path;
}

GameObject* EventSystem::FindClickable(std::string_view name, std::string* why) {
    std::vector<GameObject*> found;
    for (Canvas* c : Canvas::Active()) {
        c->UpdateLayout();
        Collect(c->transform(), name, found);
    }
    std::string firstWhy;
    // The last one found is drawn on top: try the topmost first, as a finger would meet it.
    for (size_t i = found.size(); i-- > 0;) {
        GameObject* go = found[i];
        std::string blocked = Blocker(go);
        if (blocked.empty()) {
            GameObject* cover = CoveredBy(go);
            if (!cover) return go;
            blocked = cover == go ? "does not take a press at its centre" : "is covered by " + PathOf(cover);
        }
        // Keeps the reason of the first candidate tried, the topmost, when several share the name
        // and all fail.
        if (firstWhy.empty()) firstWhy = std::move(blocked);
    }
    if (why) {
        std::string n(name);
        if (found.empty()) *why = "no visible interface element named '" + n + "'";
        else *why = "'" + n + "' " + firstWhy;
    }
    return nullptr;
}

// Calls the handlers directly, with no raycast, so covering elements do not matter here; Tap gets
// that check from FindClickable. Without a RectTransform the position stays at zero.
bool EventSystem::SimulateClick(GameObject* go) {
    if (!go || !go->activeInHierarchy()) return false;
    GameObject* handler = FindHandler<IPointerClickHandler>(go);
    if (!handler) return false;
    if (auto* s = handler->GetComponent<Selectable>(); s && !s->IsInteractable()) return false;
    if (!CanvasGroup::AllowsInteraction(go->transform())) return false;
    Vector2 centre{};
    if (RectTransform* rt = RectOf(go)) centre = rt->screenRect().center();
    PointerEventData d;
    d.position = d.pressPosition = centre;
    d.pointerPress = handler;
    GameObject* down = FindHandler<IPointerDownHandler>(go);
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    Execute<IPointerUpHandler>(down, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    Execute<IPointerClickHandler>(handler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    return true;
}

bool EventSystem::Tap(std::string_view name, std::string& why) {
    GameObject* go = FindClickable(name, &why);
    if (!go) return false;
    if (!SimulateClick(go)) {
        std::string msg(1, '\'');
        msg.append(name).append("' did not take the click");
        why = std::move(msg);
        return false;
    }
    return true;
}

void EventSystem::Install() {
    Input::Install();
    if (g.installed) return;
    g.installed = true;
    // One hook runs both in a fixed order: Process settles who owns this frame's press before the
    // joysticks are processed.
    FrameLoop::AddHook(FramePhase::Input, [] {
        EventSystem::Process();
        FloatingJoystick::ProcessAll();
    }, -900);
}

// Keeps the installed flag, since clearing it would let the next Install add a second hook and run
// Process twice a frame. The threshold is a setting, not press state, so it survives too.
void EventSystem::Reset() {
    bool installed = g.installed;
    float threshold = g.dragThreshold;
    g = State{};
    g.installed = installed;
    g.dragThreshold = threshold;
}

}  // namespace engine::ui
