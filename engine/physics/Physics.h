// Physics: the scene-wide physics settings and queries.
//
// Layers and the collision matrix
//   Objects carry a layer 0..31 (GameObject::setLayer). Two colliders interact (solid contact or
//   trigger contact) only when their layers collide in the matrix; every pair collides by default.
//   The game loads the matrix from its content data with IgnoreLayerCollision. A change takes effect
//   at the next physics step; trigger contacts that stop colliding report their exit.
//   Layer masks: bit n set = layer n included.
//
// Queries (read the colliders' current transforms; no physics step needed; never allocate)
//   OverlapSphereNonAlloc   colliders whose shape touches the sphere, on the mask's layers, written to
//                           the caller's buffer; returns how many (at most `capacity`).
//   Raycast                 the nearest collider a ray enters within maxDistance; colliders that
//                           contain the ray's origin are not hit.
//   Trigger colliders are included unless `triggers` says Ignore (or queriesHitTriggers is off).
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

class Physics {
public:
    static constexpr int32_t AllLayers = -1;
    static constexpr int32_t IgnoreRaycastLayer = 2;
    static constexpr int32_t DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);
    // Mask of the layers that collide with `layer`.
    static int32_t GetLayerCollisionMask(int32_t layer);
    static bool LayersCollide(int32_t layer1, int32_t layer2);
    // Every pair collides again.
    static void ResetCollisionMatrix();

    static Vector3 gravity();
    static void setGravity(Vector3 g);
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool value);

    static int OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity,
                                     int32_t layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The buffer's own size as the capacity. Note: with a layer mask, pass the capacity too (the form
    // above): an array followed by a bare mask binds to that form with the mask as its capacity.
    template <size_t N>
    static int OverlapSphereNonAlloc(Vector3 center, float radius, Collider* (&results)[N], int32_t layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return OverlapSphereNonAlloc(center, radius, results, static_cast<int>(N), layerMask, triggers);
    }
    static bool CheckSphere(Vector3 center, float radius, int32_t layerMask = AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = 3.402823e38f,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
    }
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 3.402823e38f,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(ray.origin, ray.direction, maxDistance, hit, layerMask, triggers);
    }
};

}  // namespace engine
