/*
 * Sizes the sphere in world space and calls ShapeChanged only when the stored radius differs.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/physics/detail/WorldShape.h"

namespace engine {

void SphereCollider::setRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    ShapeChanged();
}

void SphereCollider::FillShape(detail::WorldShape& s, Vector3 scale) const {
    s.type = detail::WorldShape::Type::Sphere;
    // Scale (1, -3, 2) gives 3, so radius 0.5 becomes 1.5.
    float m = Mathf::Max(std::fabs(scale.x), Mathf::Max(std::fabs(scale.y), std::fabs(scale.z)));
    s.radius = std::fabs(radius_) * m;
}

}  // namespace engine
