// CapsuleCollider: a capsule of `radius` and total `height` (caps included) along a local axis
// (`direction` 0 = x, 1 = y, 2 = z). A height below twice the radius makes it a sphere.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int32_t direction = 1)
        : radius_(radius), height_(height), direction_(direction) {}

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int32_t direction() const { return direction_; }
    void setDirection(int32_t axis);

protected:
    void FillShape(detail::WorldShape& s, Vector3 lossyScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int32_t direction_ = 1;
};

}  // namespace engine
