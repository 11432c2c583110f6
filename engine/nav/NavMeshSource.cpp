#include "engine/nav/NavMeshSource.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

NavMeshBox NavMeshSource::WorldBox() const {
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    NavMeshBox b;
    b.center = t->TransformPoint(center_);
    b.size = {std::fabs(size_.x * s.x), std::fabs(size_.y * s.y), std::fabs(size_.z * s.z)};
    b.rotation = t->rotation();
    b.walkable = kind_ != Kind::Obstacle;
    // An Area source without a valid number is refused by the bake rather than taken for floor.
    b.area = kind_ == Kind::Area ? (area_ > 0 ? area_ : -1) : 0;
    return b;
}

}  // namespace engine
