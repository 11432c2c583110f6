// Collider: the base of the box, sphere and capsule shapes. A collider is solid (bodies collide with
// it) or a trigger (it only reports what enters and leaves it). It belongs to the nearest enabled
// Rigidbody on its object or an ancestor; without one it is static and follows its transform.
//
// Manual
//   isTrigger / setIsTrigger     solid or trigger; may change at run time.
//   center / setCenter           offset of the shape in the object's local space (scaled with it).
//   friction / bounciness        surface response of solid contacts; both 0 unless set (so bodies
//                                driven by velocity move exactly as fast as they are told).
//   bounds()                     world-space axis-aligned box around the shape, current transform.
//   attachedRigidbody()          the body this collider moves with, or null.
//   ClosestPoint(p)              nearest point of the shape to p (p itself when inside).
// The object's scale scales the shape (a sphere by its largest axis). Shape changes, moves by code and
// layer changes reach the simulation at the next physics step; queries see them at once.
// Trigger contacts: see PhysicsWorld.h.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct WorldShape;
struct WorldShapeDeleter {
    void operator()(WorldShape* s) const;
};
struct ColliderRecord;
struct ColliderRecordDeleter {
    void operator()(ColliderRecord* r) const;
};
}

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool value);
    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    Bounds bounds() const;
    Rigidbody* attachedRigidbody() const;
    Vector3 ClosestPoint(Vector3 p) const;

    // World-space shape, refreshed from the transform when it moved (queries and the world use it).
    const detail::WorldShape& worldShape() const;
    // Bumped by every change of the shape's own parameters.
    uint32_t shapeVersion() const { return shapeVersion_; }

protected:
    Collider();
    // Each shape fills type, sizes and axis from its parameters and the transform's scale;
    // centre, rotation and bounds are filled by the base.
    virtual void FillShape(detail::WorldShape& s, Vector3 lossyScale) const = 0;
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

    bool isTrigger_ = false;
    Vector3 center_;
    float friction_ = 0.0f;
    float bounciness_ = 0.0f;
    uint32_t shapeVersion_ = 1;
    // Behind a pointer so this header shows nothing of the module's internals.
    std::unique_ptr<detail::WorldShape, detail::WorldShapeDeleter> shape_;
    mutable uint32_t shapeStamp_ = 0;
    mutable uint32_t shapeBuiltVersion_ = 0;
    int32_t registryIndex_ = -1;  // place in the world's list of enabled colliders
    std::unique_ptr<detail::ColliderRecord, detail::ColliderRecordDeleter> record_;
};

}  // namespace engine
