// The Bullet side of colliders and bodies. Only the physics module's .cpp files include this.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine {
class Collider;
class Rigidbody;
}

namespace engine::detail {

struct BodyRecord;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

// Hung on every Bullet object (user pointer): what the pair filter and the trigger pass need.
struct Proxy {
    enum class Kind : uint8_t { Collider, Body };
    Kind kind = Kind::Collider;
    bool trigger = false;
    bool placeholder = false;         // a body without solid colliders: takes part in nothing
    bool dynamic = false;             // a body moved by physics (not kinematic)
    int32_t layer = 0;
    const Rigidbody* rbKey = nullptr;  // the body this moves with (a body's own Rigidbody)
    Collider* collider = nullptr;      // Kind::Collider
    BodyRecord* body = nullptr;        // Kind::Body
};

enum class ShapeKind : uint8_t { None, Box, Sphere, CapsuleX, CapsuleY, CapsuleZ };

struct ColliderRecord {
    Collider* owner = nullptr;
    uint32_t id = 0;
    Proxy proxy;
    ShapeKind shapeKind = ShapeKind::None;
    btCollisionShape* shape = nullptr;    // owned; sized from `built`
    btCollisionObject* object = nullptr;  // owned; the collider's own object when static or a trigger
    bool objectInWorld = false;
    Rigidbody* partOf = nullptr;          // solid part of this body's shape
    WorldShape built;                     // the world shape the Bullet shape and pose were made from
    uint32_t builtVersion = 0;
    uint32_t builtStamp = 0;
    int32_t knownIndex = -1;
    ~ColliderRecord() {
        delete object;
        delete shape;
    }
};

struct BodyRecord {
    Rigidbody* owner = nullptr;
    Proxy proxy;
    btRigidBody* body = nullptr;          // owned
    btCompoundShape* compound = nullptr;  // owned; used when the body has several solid colliders
    std::vector<Collider*> parts;
    btTransform relPose = btTransform::getIdentity();  // body frame in the rigidbody's transform frame
    bool inWorld = false;
    bool shapeDirty = true;
    bool moveApplied = false;  // a kinematic MovePosition/MoveRotation was applied this step
    Vector3 moveTargetPosition;
    Quaternion moveTargetRotation;
    uint32_t stamp = 0;  // transform stamp after our last write or teleport
    int32_t knownIndex = -1;
    ~BodyRecord() {
        delete body;
        delete compound;
    }
};

}  // namespace engine::detail
