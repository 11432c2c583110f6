// Walks over a canvas tree shared by drawing, hit tests and the automation look-up.
#pragma once
#include "engine/render/DrawList2D.h"
#include "engine/ui/Graphic.h"

namespace engine::ui::detail {

// Topmost raycast target of the subtree at a screen point (children before their parent, last
// sibling first), or null.
GameObject* RaycastTree(Transform* t, Vector2 p);
// Whether a point lies inside every RectMask2D above `t` (its own included).
bool InsideMasks(const Transform* t, Vector2 p);
// The clip of the RectMask2Ds above `t` (screen pixels); false when there is none.
bool MaskClip(const Transform* t, Rect& out);
// Draws the subtree (parent first, children in sibling order).
void DrawTree(Transform* t, DrawList2D& list, DrawContext ctx);

}  // namespace engine::ui::detail
