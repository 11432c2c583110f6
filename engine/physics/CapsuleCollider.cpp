/*
 * Turns a capsule's own parameters and its transform's scale into a world-space radius, segment
 * and axis. Setters that really change a value bump the shape version, so the base class rebuilds
 * its cached shape on the next worldShape() call.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/physics/detail/WorldShape.h"

namespace engine {

void CapsuleCollider::setRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (height_ == h) return;
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::setDirection(int32_t axis) {
    axis = axis < 0 ? 0 : (axis > 2 ? 2 : axis);
    if (direction_ == axis) return;
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::FillShape(detail::WorldShape& s, Vector3 scale) const {
    s.type = detail::WorldShape::Type::Capsule;
    int a = direction_;
    float axial = std::fabs(scale[a]);
    float radial = Mathf::Max(std::fabs(scale[(a + 1) % 3]), std::fabs(scale[(a + 2) % 3]));
    s.axis = a;
    s.radius = std::fabs(radius_) * radial;
    // Radius 0.5 and height 2 at scale 1 give half 1 and halfSegment 0.5; height 0.6 gives half
    // 0.5 and halfSegment 0, a sphere.
    float half = Mathf::Max(std::fabs(height_) * axial * 0.5f, s.radius);
    s.halfSegment = half - s.radius;
    Vector3 local;
    local[a] = 1.0f;
    s.axisWorld = s.rotation * local;
}

}  // namespace engine
