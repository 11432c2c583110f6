// PhysicsWorld: the one Bullet simulation of the process. It is made on first use (a collider or
// body becoming enabled, a query) and steps once per fixed step of the frame loop (0.02 s), after
// every FixedUpdate of that step.
//
// One physics step, in order:
//   1. Colliders and bodies catch up with the scene: new shapes and sizes, layers, transforms moved
//      by code (teleports), MovePosition/MoveRotation targets, forces.
//   2. Bullet advances the simulation by one fixed step.
//   3. Dynamic bodies write their pose back to their transforms (kinematic ones reaching a
//      MovePosition target too).
//   4. Trigger contacts that began or ended are delivered: OnTriggerExit first, then OnTriggerEnter.
//
// Trigger contacts
//   A pair of colliders reports contacts when at least one of them is a trigger, at least one of
//   them moves with a Rigidbody (kinematic or not), they do not move with the same Rigidbody, and
//   their layers collide. Two colliders without a body never report each other.
//   (Solid contacts need a dynamic body in the pair: kinematic and static things do not push.)
//   Each side's object gets OnTriggerEnter/OnTriggerExit(other collider) on all of its enabled
//   components; when the collider is on a child of its body, the body's object gets them as well.
//   A collider that is disabled, deactivated or destroyed leaves its contacts silently (no exit); if
//   it comes back inside a trigger, the contact begins again. A contact that ends because layers,
//   the matrix or bodies changed reports its exit.
//   Callbacks may switch objects on and off or destroy them; later callbacks of the same step skip
//   colliders that are gone or disabled.
//
// Reset() forgets every collider and body and removes the frame hook; tests call it after
// FrameLoop::ResetWorld(). It also restores the collision matrix, gravity and query settings.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    static PhysicsWorld& Instance();
    static PhysicsWorld* Existing();
    static void Reset();

    // Runs one physics step now (the frame loop does this; benchmarks and tools may too).
    void Simulate();

    int32_t colliderCount() const;     // enabled colliders
    int32_t bodyCount() const;         // enabled rigidbodies
    int32_t triggerPairCount() const;  // trigger contacts currently touching
    int64_t stepCount() const;

    // Used by the components and the query functions.
    void ColliderEnabled(Collider* c);
    void ColliderDisabled(Collider* c);
    void ColliderDestroyed(Collider* c);
    void ColliderModeChanged(Collider* c);
    void BodyEnabled(Rigidbody* rb);
    void BodyDisabled(Rigidbody* rb);
    void BodyDestroyed(Rigidbody* rb);
    void BodyModeChanged(Rigidbody* rb);
    void FiltersChanged();
    void GravityChanged();
    Collider* const* enabledColliders(size_t& count) const;

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    struct Impl;

private:
    PhysicsWorld();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
