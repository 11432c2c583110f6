// A collider's shape in world space (scale baked in): what queries test against and what the
// Bullet shape is sized from. Plain data, no Bullet types.
#pragma once
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

struct WorldShape {
    enum class Type : uint8_t { Box, Sphere, Capsule };
    Type type = Type::Box;
    Vector3 center;            // world centre of the shape
    Quaternion rotation;       // world orientation (box axes; capsule axis)
    Vector3 halfExtents;       // box
    float radius = 0.0f;       // sphere, capsule
    float halfSegment = 0.0f;  // capsule: half length of the core segment (0 makes it a sphere)
    int32_t axis = 1;          // capsule: 0 x, 1 y, 2 z in local space
    Vector3 axisWorld{0, 1, 0};
    Vector3 aabbMin, aabbMax;
};

// Fills aabbMin/aabbMax from the other fields.
void ComputeAabb(WorldShape& s);
// True when the solid shape and the sphere share a point (touching counts).
bool SphereOverlaps(const WorldShape& s, Vector3 center, float radius);
// Nearest entry of a ray into the shape within maxDistance. A ray starting inside the shape does not hit it.
// `direction` must be unit length.
bool RaycastShape(const WorldShape& s, Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                  Vector3& normal);
// The point of the shape (surface or inside) nearest to p.
Vector3 ClosestPointOnShape(const WorldShape& s, Vector3 p);

}  // namespace engine::detail
