/*
 * Cuts a rectangular hole in a backdrop by laying four pieces around it. Each refresh takes the
 * mask's corners from world space into the backdrop's local space, reduces them to a box, clamps
 * that to the backdrop and hands each piece its corners. It runs every late update, so the placing
 * helper writes only values that differ.
 */
#include "game/onboarding/TapMaskHole.h"

#include <algorithm>

namespace game {

using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

namespace {
// Places a piece by its lower-left corner and size, in the backdrop's local units.
void Put(RectTransform* piece, Vector2 anchorRef, float x0, float y0, float x1, float y1) {
    if (!piece) return;
    if (!(piece->anchorMin() == Vector2{0.5f, 0.5f}) || !(piece->anchorMax() == Vector2{0.5f, 0.5f}))
        piece->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (!(piece->pivot() == Vector2{0.0f, 0.0f})) piece->setPivot({0.0f, 0.0f});
    const Vector2 size{std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    // The anchors sit at the backdrop's centre, so the corner is measured from there: with a rect
    // from (0, 0) to (200, 100), the corner (0, 0) becomes (-100, -50).
    const Vector2 at{x0 - anchorRef.x, y0 - anchorRef.y};
    if (!(piece->sizeDelta() == size)) piece->setSizeDelta(size);
    if (!(piece->anchoredPosition() == at)) piece->setAnchoredPosition(at);
}
}  // namespace

void TapMaskHole::Refresh() {
    RectTransform* self = engine::ui::RectOf(this);
    if (!self) return;
    const engine::Rect r = self->rect();
    const Vector2 anchorRef{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    const float left = r.x, bottom = r.y, right = r.x + r.width, top = r.y + r.height;

    RectTransform* mask = mask_.get();
    if (!mask || !mask->gameObject()->activeInHierarchyByFlags()) {
        Put(pieces_[Top].get(), anchorRef, left, bottom, right, top);
        Put(pieces_[Bottom].get(), anchorRef, left, bottom, left, bottom);
        Put(pieces_[Left].get(), anchorRef, left, bottom, left, bottom);
        Put(pieces_[Right].get(), anchorRef, left, bottom, left, bottom);
        return;
    }
    // The mask's corners in the backdrop's local units (both live on the same canvas).
    Vector3 corners[4];
    mask->GetWorldCorners(corners);
    float mx0 = 1e9f, my0 = 1e9f, mx1 = -1e9f, my1 = -1e9f;
    // Taking the minimum and maximum over all four corners gives an upright box around the mask
    // even when it is rotated.
    for (const Vector3& c : corners) {
        const Vector3 l = self->InverseTransformPoint(c);
        mx0 = std::min(mx0, l.x);
        my0 = std::min(my0, l.y);
        mx1 = std::max(mx1, l.x);
        my1 = std::max(my1, l.y);
    }
    // A mask wholly past the right edge gets mx0 = mx1 = right: the left piece then fills the
    // whole band and the right one has no width.
    mx0 = std::clamp(mx0, left, right);
    mx1 = std::clamp(mx1, left, right);
    my0 = std::clamp(my0, bottom, top);
    my1 = std::clamp(my1, bottom, top);
    // Top and bottom span the full width and the sides only the band between them, so the pieces
    // never overlap.
    Put(pieces_[Top].get(), anchorRef, left, my1, right, top);
    Put(pieces_[Bottom].get(), anchorRef, left, bottom, right, my0);
    Put(pieces_[Left].get(), anchorRef, left, my0, mx0, my1);
    Put(pieces_[Right].get(), anchorRef, mx1, my0, right, my1);
}

}  // namespace game
