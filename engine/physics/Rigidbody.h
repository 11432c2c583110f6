// Rigidbody: puts its object (and the solid colliders on it and on children without a body of their
// own) under physics. A dynamic body is moved by gravity, velocity, forces and contacts, and its
// transform follows it after each physics step; a kinematic body is moved only by code and pushes
// dynamic bodies out of its way.
//
// Manual
//   velocity / setVelocity         world units per second (linearVelocity is the same value).
//   angularVelocity / set...       radians per second about world axes (frozen axes stay zero).
//   isKinematic / setIsKinematic   may switch at run time; velocities are kept.
//   useGravity, mass (kg, > 0), drag, angularDrag (per second, as v *= 1 / (1 + drag * dt)).
//   constraints / setConstraints   freeze position or rotation per world axis; a character freezes
//                                  rotation so that it stays upright (turn it through its transform).
//   MovePosition / MoveRotation    kinematic: moves there in the next step, with the velocity that
//                                  implies (so it pushes what is in the way); dynamic: a teleport.
//   AddForce(f, mode)              Force and Acceleration act over the next step; Impulse and
//                                  VelocityChange change the velocity at once.
//   Setting the transform by code teleports the body at the next step, keeping its velocity.
// A body with all rotation frozen, and every kinematic body, never sleeps.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
struct BodyRecordDeleter {
    void operator()(BodyRecord* r) const;
};
}

enum class RigidbodyConstraints : int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 linearVelocity() const { return velocity(); }
    void setLinearVelocity(Vector3 v) { setVelocity(v); }
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 w);

    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool value);
    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
    void setFreezeRotation(bool freeze);

    // The body's pose: its transform's world position and rotation.
    Vector3 position() const;
    Quaternion rotation() const;
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

private:
    friend class PhysicsWorld;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    Vector3 Constrain(Vector3 v, bool angular) const;

    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Held here until the body exists, then the body holds the live values.
    Vector3 velocity_, angularVelocity_;
    Vector3 pendingForce_;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    int32_t registryIndex_ = -1;
    std::unique_ptr<detail::BodyRecord, detail::BodyRecordDeleter> record_;
};

}  // namespace engine
