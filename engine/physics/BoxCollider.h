// BoxCollider: an oriented box of `size` (local units) around the collider's centre.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vector3 size) : size_(size) {}

    Vector3 size() const { return size_; }
    void setSize(Vector3 s);

protected:
    void FillShape(detail::WorldShape& s, Vector3 lossyScale) const override;

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
