/*
 * Moves a content rectangle behind a viewport by changing its anchored position. Drag, wheel and
 * LateUpdate propose a position, CalculateOffset measures the correction that closes any gap at
 * the viewport's edges, and SetContentPosition writes the result on the enabled axes. While a drag
 * lasts, LateUpdate samples the velocity; after release it spends that velocity as inertia or
 * springs the content back.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

namespace {

struct Box {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
};

// Grows ever more slowly with the overshoot and stays below viewSize. For 100 over in a view of
// 500, 100 * 0.55 / 500 = 0.11, and (1 - 1 / 1.11) * 500 is about 49.5.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(over);
}

Box ContentInView(const RectTransform* view, const RectTransform* content) {
    Vector3 c[4];
    content->GetWorldCorners(c);
    // Starts inverted so that the first corner replaces both bounds.
    Box b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (auto& w : c) {
        Vector3 p = view->InverseTransformPoint(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

Box ViewBox(const RectTransform* view) {
    Rect r = view->rect();
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    // Falls back to the ScrollRect's own object when no viewport is set.
    if (RectTransform* v = viewport_.get()) return v;
    return RectOf(gameObject());
}

void ScrollRect::setViewport(RectTransform* v) {
    viewport_ = v;
    if (v && !v->gameObject()->GetComponent<RectMask2D>()) v->gameObject()->AddComponent<RectMask2D>();
}

void ScrollRect::Awake() {
    RectTransform* v = viewport();
    if (v && !v->gameObject()->GetComponent<RectMask2D>()) v->gameObject()->AddComponent<RectMask2D>();
}

// Tests the content as if already moved by delta and returns the shift that brings it back. With
// the view's top at 250 and the content's top at 200, the y offset is 50.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    RectTransform* view = viewport();
    RectTransform* content = content_.get();
    if (!view || !content || movement_ == MovementType::Unrestricted) return offset;
    Box vb = ViewBox(view);
    Box cb = ContentInView(view, content);
    // Content smaller than the view rests at its top (vertical) or left (horizontal) edge.
    if (cb.size().y < vb.size().y) cb.min.y = cb.max.y - vb.size().y;
    if (cb.size().x < vb.size().x) cb.max.x = cb.min.x + vb.size().x;
    // The content box is now at least as large as the view, so a gap can open on one side only.
    if (horizontal_) {
        float mn = cb.min.x + delta.x, mx = cb.max.x + delta.x;
        if (mn > vb.min.x) offset.x = vb.min.x - mn;
        else if (mx < vb.max.x) offset.x = vb.max.x - mx;
    }
    if (vertical_) {
        float mn = cb.min.y + delta.y, mx = cb.max.y + delta.y;
        if (mx < vb.max.y) offset.y = vb.max.y - mx;
        else if (mn > vb.min.y) offset.y = vb.min.y - mn;
    }
    return offset;
}

// A disabled axis keeps its current coordinate, so callers may pass a full position.
void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* content = content_.get();
    if (!content) return;
    Vector2 cur = content->anchoredPosition();
    if (!horizontal_) p.x = cur.x;
    if (!vertical_) p.y = cur.y;
    if (!(p == cur)) content->setAnchoredPosition(p);
}

// For content 800 tall in a view of 500, 300 is hidden; a content bottom 300 below the view's
// gives 1. The value is not clamped, so an overshoot leaves the 0 to 1 range.
Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* view = viewport();
    RectTransform* content = content_.get();
    if (!view || !content) return {};
    Box vb = ViewBox(view), cb = ContentInView(view, content);
    Vector2 hidden = cb.size() - vb.size();
    return {hidden.x > 0 ? (vb.min.x - cb.min.x) / hidden.x : 0.0f,
            hidden.y > 0 ? (vb.min.y - cb.min.y) / hidden.y : 1.0f};
}

void ScrollRect::setNormalizedPosition(Vector2 t) {
    RectTransform* view = viewport();
    RectTransform* content = content_.get();
    if (!view || !content) return;
    Box vb = ViewBox(view), cb = ContentInView(view, content);
    Vector2 hidden = cb.size() - vb.size();
    Vector2 delta{};
    // An axis with nothing hidden stays where it is.
    if (hidden.x > 0) delta.x = (vb.min.x - Mathf::Clamp01(t.x) * hidden.x) - cb.min.x;
    if (hidden.y > 0) delta.y = (vb.min.y - Mathf::Clamp01(t.y) * hidden.y) - cb.min.y;
    SetContentPosition(content->anchoredPosition() + delta);
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* view = viewport();
    if (!content_.get() || !view) return;
    // Leaving dragging_ false makes OnDrag ignore the rest of this gesture.
    if (!CanvasGroup::AllowsInteraction(transform())) return;
    dragging_ = true;
    velocity_ = {};
    dragStartPointer_ = view->ScreenToLocal(e.position);
    dragStartContent_ = content_.get()->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* view = viewport();
    RectTransform* content = content_.get();
    if (!dragging_ || !view || !content) return;
    // Measured from the start of the drag, not from the last event, so rubber-banding does not
    // accumulate.
    Vector2 delta = view->ScreenToLocal(e.position) - dragStartPointer_;
    Vector2 pos = dragStartContent_ + delta;
    Vector2 offset = CalculateOffset(pos - content->anchoredPosition());
    // Pulls the position back to the edge; the elastic branch then lets part of the overshoot out
    // again. For 100 past the edge in a view of 500, the content shows about 49.5 past it.
    pos += offset;
    if (movement_ == MovementType::Elastic) {
        Box vb = ViewBox(view);
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, vb.size().x);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, vb.size().y);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& e) {
    RectTransform* content = content_.get();
    if (!content) return;
    Vector2 d{0, -e.scrollDelta};
    if (horizontal_ && !vertical_) d = {e.scrollDelta, 0};
    Vector2 pos = content->anchoredPosition() + d * sensitivity_;
    // The wheel stops at the edges even in Elastic mode.
    pos += CalculateOffset(pos - content->anchoredPosition());
    SetContentPosition(pos);
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.get();
    if (!content) return;
    // Unscaled time keeps scrolling alive when the time scale is zero.
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vector2 offset = CalculateOffset({});
    Vector2 pos = content->anchoredPosition();
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        // Pointers to the components let one loop handle both axes.
        float* p[2] = {&pos.x, &pos.y};
        float* v[2] = {&velocity_.x, &velocity_.y};
        float o[2] = {offset.x, offset.y};
        for (int axis = 0; axis < 2; ++axis) {
            if (movement_ == MovementType::Elastic && o[axis] != 0) {
                float speed = *v[axis];
                *p[axis] = Mathf::SmoothDamp(*p[axis], *p[axis] + o[axis], speed, elasticity_, dt);
                // Below one unit per second the motion counts as finished, which ends the slow
                // tail.
                if (std::fabs(speed) < 1) speed = 0;
                *v[axis] = speed;
            } else if (inertia_) {
                *v[axis] *= std::pow(deceleration_, dt);
                if (std::fabs(*v[axis]) < 1) *v[axis] = 0;
                *p[axis] += *v[axis] * dt;
            } else {
                *v[axis] = 0;
            }
        }
        // Inertia may have carried the content past an edge, so the step is corrected before it is
        // written.
        if (movement_ == MovementType::Clamped) pos += CalculateOffset(pos - content->anchoredPosition());
        SetContentPosition(pos);
    }
    if (dragging_ && inertia_) {
        Vector2 now = content->anchoredPosition();
        Vector2 newVelocity = (now - prevContentPos_) / dt;
        // Blends over several frames, so one jerky frame does not set the release speed and
        // holding still lets the velocity fade.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    // Recorded outside drags too, so a new drag's first sample starts from a recent position.
    prevContentPos_ = content->anchoredPosition();
}

}  // namespace engine::ui
