// SphereCollider: a sphere of `radius` around the collider's centre; the radius may change at run
// time (a magnet growing with its upgrade) and takes effect at the next physics step.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float r);

protected:
    void FillShape(detail::WorldShape& s, Vector3 lossyScale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
