/*
 * Holds a body's settings in component fields and passes them to a Bullet body once a record
 * exists. Velocity setters write to the Bullet body at once, while mass, drag, gravity and
 * kinematic changes go through PhysicsWorld::BodyModeChanged. Continuous forces and move targets
 * are only stored here, to be picked up by the physics step. Without a record, the fields alone
 * hold the state.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsRecords.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

// Defined here because the header only forward-declares BodyRecord, and delete needs the complete
// type to run its destructor.
void detail::BodyRecordDeleter::operator()(BodyRecord* r) const { delete r; }

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Existing() may give null, and using it instead of Instance() keeps teardown from creating a
    // world.
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->BodyDestroyed(this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld& w = PhysicsWorld::Instance();
    // Must be read before BodyEnabled, which can create the record. A record kept from earlier
    // holds newer velocities than the fields, so it must not be overwritten.
    bool fresh = !record_;
    w.BodyEnabled(this);
    if (fresh && record_) {
        // Filtered again because constraints may have changed since the value was stored: (1, 2,
        // 3) followed by FreezePositionY starts as (1, 0, 3).
        record_->body->setLinearVelocity(ToBt(Constrain(velocity_, false)));
        record_->body->setAngularVelocity(ToBt(Constrain(angularVelocity_, true)));
    }
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->BodyDisabled(this);
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->BodyDestroyed(this);
}

Vector3 Rigidbody::Constrain(Vector3 v, bool angular) const {
    using RC = RigidbodyConstraints;
    RC x = angular ? RC::FreezeRotationX : RC::FreezePositionX;
    RC y = angular ? RC::FreezeRotationY : RC::FreezePositionY;
    RC z = angular ? RC::FreezeRotationZ : RC::FreezePositionZ;
    return {HasFlag(constraints_, x) ? 0.0f : v.x, HasFlag(constraints_, y) ? 0.0f : v.y, HasFlag(constraints_, z) ? 0.0f : v.z};
}

Vector3 Rigidbody::velocity() const { return record_ ? FromBt(record_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(Vector3 v) {
    velocity_ = Constrain(v, false);
    if (!record_) return;
    record_->body->setLinearVelocity(ToBt(velocity_));
    // A zero velocity does not wake a sleeping body.
    if (velocity_ != Vector3::zero()) record_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return record_ ? FromBt(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    angularVelocity_ = Constrain(w, true);
    if (!record_) return;
    record_->body->setAngularVelocity(ToBt(angularVelocity_));
    if (angularVelocity_ != Vector3::zero()) record_->body->activate(true);
}

void Rigidbody::setIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->BodyModeChanged(this);
}

void Rigidbody::setUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->BodyModeChanged(this);
}

void Rigidbody::setMass(float m) {
    // The floor keeps the impulse division in AddForce away from zero; a mass of 0 becomes 0.0001.
    mass_ = std::max(m, 1e-4f);
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->BodyModeChanged(this);
}

void Rigidbody::setDrag(float d) {
    drag_ = std::max(d, 0.0f);
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->BodyModeChanged(this);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    if (record_)
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->BodyModeChanged(this);
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (record_) {
        // Writing the live velocities back runs them through Constrain with the new flags, which
        // stops motion on newly frozen axes.
        setVelocity(velocity());
        setAngularVelocity(angularVelocity());
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->BodyModeChanged(this);
    }
}

void Rigidbody::setFreezeRotation(bool freeze) {
    // Clears only the rotation bits, so position freezes survive: 20 becomes 4, or 116 when
    // freezing.
    auto c = static_cast<int32_t>(constraints_) & ~static_cast<int32_t>(RigidbodyConstraints::FreezeRotation);
    if (freeze) c |= static_cast<int32_t>(RigidbodyConstraints::FreezeRotation);
    setConstraints(static_cast<RigidbodyConstraints>(c));
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::MovePosition(Vector3 p) {
    // Overwrites an earlier target, so the last call before the step wins.
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
    moveRotation_ = q.normalized();
    hasMoveRotation_ = true;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        // Scaled by mass to share one accumulator with Force: at mass 2, an acceleration of 3 adds
        // 6.
        case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
        // Going through setVelocity drops frozen axes and wakes the body. At mass 2, an impulse of
        // 6 adds 3 to the velocity.
        case ForceMode::Impulse: setVelocity(velocity() + force / mass_); break;
        case ForceMode::VelocityChange: setVelocity(velocity() + force); break;
    }
}

bool Rigidbody::IsSleeping() const {
    // A body without a record, or outside the world, counts as not sleeping.
    return record_ && record_->inWorld && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (record_) record_->body->activate(true);
}

}  // namespace engine
