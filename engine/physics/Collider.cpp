/*
 * Holds the parameters common to the collider shapes, caches the world-space shape built from
 * them, and reports the component's life cycle to the physics world. Setters only bump a version;
 * worldShape() rebuilds when that version or the transform's stamp differs from the last build.
 * Enabling may create the world, while the other paths use an existing one.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine {

void detail::ColliderRecordDeleter::operator()(ColliderRecord* r) const { delete r; }
void detail::WorldShapeDeleter::operator()(WorldShape* s) const { delete s; }

Collider::Collider() : shape_(new detail::WorldShape) {}

Collider::~Collider() {
    // The record is already gone if OnDestroy ran; otherwise the world still holds raw pointers to
    // this collider and must drop them.
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->ColliderDestroyed(this);
}

void Collider::OnEnable() { PhysicsWorld::Instance().ColliderEnabled(this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->ColliderDisabled(this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->ColliderDestroyed(this);
}

void Collider::setIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
    if (registryIndex_ >= 0)
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->ColliderModeChanged(this);
}

void Collider::setCenter(Vector3 c) {
    if (center_ == c) return;
    center_ = c;
    ShapeChanged();
}

void Collider::setFriction(float f) {
    friction_ = std::max(f, 0.0f);
    ShapeChanged();
}

void Collider::setBounciness(float b) {
    bounciness_ = Mathf::Clamp01(b);
    ShapeChanged();
}

void Collider::ShapeChanged() { ++shapeVersion_; }

const detail::WorldShape& Collider::worldShape() const {
    Transform* t = transform();
    uint32_t stamp = t->changeStamp();
    // The built version starts at 0 and the shape version at 1, so the first call builds.
    if (shapeBuiltVersion_ != shapeVersion_ || stamp != shapeStamp_) {
        // Order matters: FillShape may read the rotation (the capsule turns its axis by it), and
        // the box needs the finished sizes.
        shape_->center = t->TransformPoint(center_);
        shape_->rotation = t->rotation();
        FillShape(*shape_, t->lossyScale());
        detail::ComputeAabb(*shape_);
        shapeStamp_ = stamp;
        shapeBuiltVersion_ = shapeVersion_;
    }
    return *shape_;
}

Bounds Collider::bounds() const {
    const detail::WorldShape& s = worldShape();
    return Bounds((s.aabbMin + s.aabbMax) * 0.5f, s.aabbMax - s.aabbMin);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The first Rigidbody found ends the search even when it is disabled; the result is then null,
    // not a body higher up.
    for (Transform* t = transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>()) return rb->isActiveAndEnabled() ? rb : nullptr;
    return nullptr;
}

Vector3 Collider::ClosestPoint(Vector3 p) const { return detail::ClosestPointOnShape(worldShape(), p); }

}  // namespace engine
