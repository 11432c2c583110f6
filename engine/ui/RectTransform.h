// RectTransform: the Transform of an interface element — a rectangle placed against its parent's
// rectangle by anchors, a pivot, an anchored position and a size delta.
//
// Units are canvas units (the 1080x1920 reference space); the root canvas scales them to screen
// pixels, so world positions of interface objects are screen pixels (origin bottom-left, y up).
// Placement, as a parent rectangle P is resized:
//   anchor box  A = P.min + anchorMin * P.size .. P.min + anchorMax * P.size
//   size        = A.size + sizeDelta
//   pivot point = lerp(A.min, A.max, pivot) + anchoredPosition   (this is the local position)
// Equal anchors pin a point (sizeDelta is the size); spread anchors stretch with the parent.
// Moving the object through Transform (setPosition, setLocalPosition) moves anchoredPosition with it.
// After SetParent the local position is kept and anchoredPosition re-read against the new parent.
// Children are drawn after their parent, in sibling order: the last sibling is on top.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList2D.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Selectable;
class PanelTransition;

// A component the canvas walks draw with or that changes their drawing, typed once (one of the five).
struct UiPart {
    Component* component = nullptr;
    CanvasGroup* group = nullptr;
    Selectable* selectable = nullptr;
    Graphic* graphic = nullptr;
    bool mask = false;  // a RectMask2D
    PanelTransition* transition = nullptr;
};

class RectTransform : public Transform {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 v);
    void setSizeDelta(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    // Edges of the rectangle relative to the anchor box corners (min: lower-left, max: upper-right).
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);

    // Conveniences for building layouts in code.
    // Pins the element at one anchor point (e.g. {0.5, 1} top centre) with that pivot, a size and an offset.
    void Place(Vector2 anchorAndPivot, Vector2 size, Vector2 offset = {});
    // Stretches over the parent with insets (left, bottom, right, top) in canvas units.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Sets sizeDelta so that the rectangle has this size with the current anchors.
    void setSize(Vector2 size);

    // The rectangle in local units, relative to the pivot (x, y: lower-left corner).
    Rect rect() const;
    Vector2 size() const;
    // Corners in world space (screen pixels under a screen canvas): lower-left, upper-left,
    // upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // Screen point to this element's local units (relative to the pivot).
    Vector2 ScreenToLocal(Vector2 screen) const;

    // Re-applies the anchors against the parent's current rectangle, for this element and its subtree.
    // Setters do it already; the canvas calls it once a frame for re-parented or externally moved objects.
    void RefreshLayout();

    // For the canvas walks, which hand each element its parent's rectangle instead of climbing to
    // the root for it. The rectangle this element has under a parent of rectangle `parent`
    // (rect() is RectIn(parent's rect())).
    Rect RectIn(const Rect& parent) const;
    // Child `index` as an interface element (null when it is a plain Transform); `child` is
    // children()[index]. Typed once, re-read when the children change.
    RectTransform* ChildRectAt(size_t index, const Transform* child) const;
    // This object's components the canvas draws with, in component order; re-read when they change.
    const std::vector<UiPart>& uiParts() const;

private:
    Vector2 ComputeReference() const;
    Vector2 ReferenceIn(const Rect& parent) const;
    void Apply(bool keepLocal);
    void ApplyReference(Vector2 newRef, bool keepLocal);
    void RefreshChildren();
    void RefreshTree(const Rect* parent);
    void RetypeChildren() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // Anchor reference point last applied, and the parent it was computed against: the local
    // position minus this point is the anchored position.
    Vector2 appliedRef_{};
    const Transform* appliedParent_ = nullptr;
    bool bound_ = false;

    // What the typed lists were made from. The weak-reference identity is kept beside the address:
    // a new object may be given the memory of a destroyed one.
    struct Seen {
        const Object* object;
        uint32_t slot, generation;
        bool Is(const Object* o) const {
            return o == object && (!o || (o->refSlot() == slot && o->refGeneration() == generation));
        }
    };
    static Seen SeenOf(const Object* o) { return o ? Seen{o, o->refSlot(), o->refGeneration()} : Seen{nullptr, 0, 0}; }
    mutable std::vector<Seen> typedChildren_;
    mutable std::vector<RectTransform*> childRects_;
    mutable std::vector<Seen> typedComponents_;
    mutable std::vector<UiPart> parts_;
};

// Creates an interface object (with a RectTransform) under `parent` (null: a scene root, e.g. a canvas).
GameObject* CreateUIObject(std::string_view name, Transform* parent = nullptr);
// The RectTransform of an interface object (null for ordinary objects).
RectTransform* RectOf(GameObject* go);
RectTransform* RectOf(Component* c);

}  // namespace engine::ui
