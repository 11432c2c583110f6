/*
 * Places a rectangle by anchors while the base Transform stores only a local position. The link
 * between the two is appliedRef_, the anchor reference point in the parent's units: anchored
 * position is local position minus that point. Setters read the anchored position, change a field,
 * write the position back against the new reference and then refresh the children. A refresh walks
 * top-down through RefreshTree, handing each child its parent's rectangle, whereas size() and
 * rect() climb the ancestors. Child and component casts are cached and rebuilt when object
 * identities no longer match.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelTransition.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {
// Null both for a root and for an element under a plain Transform; callers treat the two alike, as
// having no parent rectangle.
const RectTransform* ParentRect(const Transform* t) { return dynamic_cast<const RectTransform*>(t->parent()); }
}  // namespace

// Works in the parent's local units, whose origin is the parent's pivot. With a centred parent 200
// wide, pr.x is -100; anchors 0 to 1 and a pivot of 0.25 give -100 + 200 * 0.25 = -50.
Vector2 RectTransform::ReferenceIn(const Rect& pr) const {
    Vector2 amin{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vector2 amax{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return {amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
}

// Without a parent rectangle the reference is the origin, so anchored and local position are the
// same.
Vector2 RectTransform::ComputeReference() const {
    const RectTransform* p = ParentRect(this);
    return p ? ReferenceIn(p->rect()) : Vector2{};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 lp = localPosition();
    // Re-parented since the last refresh: the local position stays, so read it against the new parent.
    Vector2 ref = (!bound_ || parent() == appliedParent_) ? appliedRef_ : ComputeReference();
    return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::Apply(bool keepLocal) { ApplyReference(ComputeReference(), keepLocal); }

// Shifts the local position by the change in reference, which keeps the anchored position. If the
// reference goes from 0 to 50, a local 10 becomes 60. With keepLocal the position stays and only
// the reference is recorded.
void RectTransform::ApplyReference(Vector2 newRef, bool keepLocal) {
    Vector3 lp = localPosition();
    // The old reference belongs to another parent, so carrying its difference over would make the
    // element jump.
    if (bound_ && parent() != appliedParent_) keepLocal = true;
    if (!keepLocal) {
        Vector2 anchored{lp.x - appliedRef_.x, lp.y - appliedRef_.y};
        Vector3 target{newRef.x + anchored.x, newRef.y + anchored.y, lp.z};
        if (!(target == lp)) setLocalPosition(target);
    }
    appliedRef_ = newRef;
    appliedParent_ = parent();
    bound_ = true;
}

// Fills both lists index for index with children(); a plain Transform gets a null entry but still
// keeps its slot.
void RectTransform::RetypeChildren() const {
    const auto& kids = children();
    typedChildren_.resize(kids.size());
    childRects_.resize(kids.size());
    for (size_t i = 0; i < kids.size(); ++i) {
        typedChildren_[i] = SeenOf(kids[i]);
        childRects_[i] = dynamic_cast<RectTransform*>(kids[i]);
    }
}

RectTransform* RectTransform::ChildRectAt(size_t index, const Transform* child) const {
    if (index >= typedChildren_.size() || !typedChildren_[index].Is(child)) {
        const auto& kids = children();
        // The caller's child is not at this index in the current list, so it is cast on its own
        // and the cache is left alone.
        if (index >= kids.size() || kids[index] != child) return dynamic_cast<RectTransform*>(const_cast<Transform*>(child));
        RetypeChildren();
    }
    return childRects_[index];
}

// Returns a reference to the cached list, whose contents are replaced when a later call finds the
// components changed.
const std::vector<UiPart>& RectTransform::uiParts() const {
    const auto& comps = gameObject()->components();
    bool same = comps.size() == typedComponents_.size();
    for (size_t i = 0; same && i < comps.size(); ++i) same = typedComponents_[i].Is(comps[i].get());
    if (same) return parts_;
    typedComponents_.resize(comps.size());
    parts_.clear();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // Recorded even for null or undrawn components, because the comparison above needs one
        // entry per component.
        typedComponents_[i] = SeenOf(c);
        if (!c) continue;
        UiPart p;
        p.component = c;
        // The first matching type wins, so a part carries one role; components matching none are
        // left out of parts_.
        if ((p.group = dynamic_cast<CanvasGroup*>(c))) {
        } else if ((p.selectable = dynamic_cast<Selectable*>(c))) {
        } else if (dynamic_cast<RectMask2D*>(c)) {
            p.mask = true;
        } else if ((p.transition = dynamic_cast<PanelTransition*>(c))) {
        } else if (!(p.graphic = dynamic_cast<Graphic*>(c))) {
            continue;
        }
        parts_.push_back(p);
    }
    return parts_;
}

// The lower-left corner is -pivot * size. Under a parent 200 wide, anchors 0 to 1 with a size
// delta of -20 give a width of 180, and a pivot of 0.5 puts x at -90.
Rect RectTransform::RectIn(const Rect& parent) const {
    Vector2 s = sizeDelta_;
    s.x += parent.width * (anchorMax_.x - anchorMin_.x);
    s.y += parent.height * (anchorMax_.y - anchorMin_.y);
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Top-down: each element gets its parent's rectangle handed in, so the walk is linear in the tree.
void RectTransform::RefreshTree(const Rect* parent) {
    ApplyReference(parent ? ReferenceIn(*parent) : Vector2{}, false);
    const Rect mine = parent ? RectIn(*parent) : Rect{-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
    const auto& kids = children();
    // Plain Transform children end the walk, so elements below them are not reached from here.
    for (size_t i = 0; i < kids.size(); ++i)
        if (RectTransform* rt = ChildRectAt(i, kids[i])) rt->RefreshTree(&mine);
}

// Climbs the ancestors once for its own rectangle, then passes it down. This element's own
// position is left as it is.
void RectTransform::RefreshChildren() {
    const Rect mine = rect();
    const auto& kids = children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (RectTransform* rt = ChildRectAt(i, kids[i])) rt->RefreshTree(&mine);
}

void RectTransform::RefreshLayout() {
    const RectTransform* p = ParentRect(this);
    if (!p) {
        RefreshTree(nullptr);
        return;
    }
    const Rect pr = p->rect();
    RefreshTree(&pr);
}

// Binds to the current parent and reference before writing. Children need no refresh, since their
// references depend on this element's size and pivot, not on where it sits.
void RectTransform::setAnchoredPosition(Vector2 v) {
    Vector2 ref = ComputeReference();
    appliedRef_ = ref;
    appliedParent_ = parent();
    bound_ = true;
    Vector3 lp = localPosition();
    Vector3 target{ref.x + v.x, ref.y + v.y, lp.z};
    if (!(target == lp)) setLocalPosition(target);
}

void RectTransform::setAnchorMin(Vector2 v) { setAnchors(v, anchorMax_); }
void RectTransform::setAnchorMax(Vector2 v) { setAnchors(anchorMin_, v); }

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    // Read before the anchors change: after a re-parent this value is computed from the current
    // anchors.
    Vector2 a = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    setAnchoredPosition(a);
    RefreshChildren();
}

// Keeps the anchored position, so with equal anchors the rectangle shifts around a fixed point.
// Children must follow because the rectangle's origin moves.
void RectTransform::setPivot(Vector2 v) {
    Vector2 a = anchoredPosition();
    pivot_ = v;
    setAnchoredPosition(a);
    RefreshChildren();
}

// The reference does not depend on the size delta, so the local position stays and only the
// children are refreshed.
void RectTransform::setSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    RefreshChildren();
}

Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left edges and holds the upper-right ones. With offsets 0 and 100 and a pivot of
// 0.5, setting 20 gives a size delta of 80 and an anchored position of 60, so the far edge stays
// at 60 + 40 = 100.
void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 mx = offsetMax();
    Vector2 sd = mx - v;
    sizeDelta_ = sd;
    setAnchoredPosition({v.x + sd.x * pivot_.x, v.y + sd.y * pivot_.y});
    RefreshChildren();
}

void RectTransform::setOffsetMax(Vector2 v) {
    // Must be read before sizeDelta_ changes, since the fixed edge is derived from it.
    Vector2 mn = offsetMin();
    Vector2 sd = v - mn;
    sizeDelta_ = sd;
    setAnchoredPosition({mn.x + sd.x * pivot_.x, mn.y + sd.y * pivot_.y});
    RefreshChildren();
}

void RectTransform::Place(Vector2 anchorAndPivot, Vector2 size, Vector2 offset) {
    anchorMin_ = anchorMax_ = pivot_ = anchorAndPivot;
    sizeDelta_ = size;
    setAnchoredPosition(offset);
    RefreshChildren();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // Insets of 10 left and 30 right give -40. With a pivot of 0.5 the anchored x is 10 - 20 =
    // -10.
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // offsetMin = (left, bottom): the pivot sits at offsetMin + sizeDelta * pivot from the anchor point.
    Vector2 mn{left, bottom};
    setAnchoredPosition({mn.x + sizeDelta_.x * pivot_.x, mn.y + sizeDelta_.y * pivot_.y});
    RefreshChildren();
}

// Stores only the difference from the anchor box: a size of 150 under a parent 200 wide with
// anchors 0 to 1 becomes -50. The size therefore still follows later parent resizes.
void RectTransform::setSize(Vector2 size) {
    Vector2 parentSize{};
    if (const RectTransform* p = ParentRect(this)) parentSize = p->size();
    setSizeDelta({size.x - parentSize.x * (anchorMax_.x - anchorMin_.x),
                  size.y - parentSize.y * (anchorMax_.y - anchorMin_.y)});
}

// Recurses up to the first ancestor without a parent rectangle, so the cost grows with depth.
Vector2 RectTransform::size() const {
    Vector2 s = sizeDelta_;
    if (const RectTransform* p = ParentRect(this)) {
        Vector2 ps = p->size();
        s.x += ps.x * (anchorMax_.x - anchorMin_.x);
        s.y += ps.y * (anchorMax_.y - anchorMin_.y);
    }
    return s;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    const Matrix4x4& m = localToWorldMatrix();
    out[0] = m.MultiplyPoint3x4({r.x, r.y, 0});
    out[1] = m.MultiplyPoint3x4({r.x, r.yMax(), 0});
    out[2] = m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint3x4({r.xMax(), r.y, 0});
}

Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Rotation or a negative scale can put any corner at an extreme, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    Vector3 p = worldToLocalMatrix().MultiplyPoint3x4({screen.x, screen.y, 0});
    return {p.x, p.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Rect r = rect();
    // Insets wider than the parent make a size negative; such a rectangle contains no point.
    if (r.width <= 0 || r.height <= 0) return false;
    return r.Contains(ScreenToLocal(screen));
}

GameObject* CreateUIObject(std::string_view name, Transform* parent) {
    GameObject* go = GameObject::CreateWith(name, std::make_unique<RectTransform>(), parent);
    // Binds the new element to its parent at once, reading its initial local position as the
    // anchored one.
    if (auto* rt = RectOf(go)) rt->RefreshLayout();
    return go;
}

RectTransform* RectOf(GameObject* go) { return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr; }
RectTransform* RectOf(Component* c) { return c ? RectOf(c->gameObject()) : nullptr; }

}  // namespace engine::ui
