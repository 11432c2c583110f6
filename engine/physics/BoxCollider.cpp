/*
 * Stores a box's size, reporting real changes through ShapeChanged, and converts it to scaled half
 * extents for the physics shape.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/detail/WorldShape.h"

namespace engine {

void BoxCollider::setSize(Vector3 s) {
    if (size_ == s) return;
    size_ = s;
    ShapeChanged();
}

void BoxCollider::FillShape(detail::WorldShape& s, Vector3 scale) const {
    s.type = detail::WorldShape::Type::Box;
    // The absolute value keeps mirrored scales valid: size 2 at scale -3 gives 3.
    s.halfExtents = {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                     std::fabs(size_.z * scale.z) * 0.5f};
}

}  // namespace engine
