/*
 * Keeps the global physics settings (layer matrix, gravity, trigger default) and answers sphere
 * and ray queries. Setters store the value and notify the physics world only if one exists, so
 * settings can be loaded before any collider does. Queries walk the world's list of enabled
 * colliders linearly, filter by layer and trigger state, and test each remaining collider's
 * current world shape.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine {

namespace {
// Bit j of g_matrix[i] set: layers i and j interact. Kept symmetric.
uint32_t g_matrix[32];
bool g_matrixReady = false;
Vector3 g_gravity{0.0f, -9.81f, 0.0f};
bool g_queriesHitTriggers = true;

// A zeroed matrix would mean that nothing collides, so each function that uses the matrix calls
// this first to fill it with ones.
void EnsureMatrix() {
    if (g_matrixReady) return;
    for (auto& m : g_matrix) m = 0xffffffffu;
    g_matrixReady = true;
}

bool ValidLayer(int32_t l) { return l >= 0 && l < 32; }

// The unsigned cast makes the shift well defined for negative masks such as -1 (all layers); `&
// 31` keeps the shift below the word size.
bool InMask(int32_t mask, int32_t layer) { return ((static_cast<uint32_t>(mask) >> (layer & 31)) & 1u) != 0; }

bool WantsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && g_queriesHitTriggers);
}

// Treats the sphere as its own box, so it can accept a near miss at a corner but does not reject a
// real overlap; the exact test follows.
bool AabbTouchesSphere(const detail::WorldShape& s, Vector3 c, float r) {
    return c.x + r >= s.aabbMin.x && c.x - r <= s.aabbMax.x && c.y + r >= s.aabbMin.y && c.y - r <= s.aabbMax.y &&
           c.z + r >= s.aabbMin.z && c.z - r <= s.aabbMax.z;
}
}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

void Physics::IgnoreLayerCollision(int32_t a, int32_t b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    EnsureMatrix();
    // One row is enough to detect a change, because both rows are written together and stay
    // symmetric.
    uint32_t before = g_matrix[a];
    if (ignore) {
        g_matrix[a] &= ~(1u << b);
        g_matrix[b] &= ~(1u << a);
    } else {
        g_matrix[a] |= 1u << b;
        g_matrix[b] |= 1u << a;
    }
    if (before != g_matrix[a])
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->FiltersChanged();
}

bool Physics::GetIgnoreLayerCollision(int32_t a, int32_t b) { return !LayersCollide(a, b); }

int32_t Physics::GetLayerCollisionMask(int32_t layer) {
    if (!ValidLayer(layer)) return 0;
    EnsureMatrix();
    return static_cast<int32_t>(g_matrix[layer]);
}

bool Physics::LayersCollide(int32_t a, int32_t b) {
    // Out-of-range layers do not collide, so GetIgnoreLayerCollision reports them as ignored.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    EnsureMatrix();
    return (g_matrix[a] >> b) & 1u;
}

void Physics::ResetCollisionMatrix() {
    bool changed = false;
    EnsureMatrix();
    for (auto& m : g_matrix) {
        changed |= m != 0xffffffffu;
        m = 0xffffffffu;
    }
    if (changed)
        if (PhysicsWorld* w = PhysicsWorld::Existing()) w->FiltersChanged();
}

Vector3 Physics::gravity() { return g_gravity; }

void Physics::setGravity(Vector3 g) {
    if (g == g_gravity) return;
    g_gravity = g;
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->GravityChanged();
}

bool Physics::queriesHitTriggers() { return g_queriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool value) { g_queriesHitTriggers = value; }

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, Collider** results, int capacity, int32_t layerMask,
                                   QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Existing();
    // Written as a negated comparison so that a NaN radius is rejected along with negative ones.
    if (!w || !results || capacity <= 0 || !(radius >= 0.0f)) return 0;
    bool withTriggers = WantsTriggers(triggers);
    size_t n = 0;
    Collider* const* list = w->enabledColliders(n);
    int count = 0;
    // Stops once the buffer is full. Results come in list order, not by distance, so a small
    // buffer need not hold the nearest colliders.
    for (size_t i = 0; i < n && count < capacity; ++i) {
        Collider* c = list[i];
        if (!InMask(layerMask, c->gameObject()->layer())) continue;
        if (c->isTrigger() && !withTriggers) continue;
        const detail::WorldShape& s = c->worldShape();
        if (!AabbTouchesSphere(s, center, radius)) continue;
        if (detail::SphereOverlaps(s, center, radius)) results[count++] = c;
    }
    return count;
}

bool Physics::CheckSphere(Vector3 center, float radius, int32_t layerMask, QueryTriggerInteraction triggers) {
    Collider* one[1];
    return OverlapSphereNonAlloc(center, radius, one, 1, layerMask, triggers) > 0;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    hit = RaycastHit{};
    PhysicsWorld* w = PhysicsWorld::Existing();
    Vector3 d = direction.normalized();
    if (!w || d == Vector3::zero() || !(maxDistance >= 0.0f)) return false;
    bool withTriggers = WantsTriggers(triggers);
    size_t n = 0;
    Collider* const* list = w->enabledColliders(n);
    // Shrinks with each accepted hit, so later shapes are tested over a shorter ray. With a limit
    // of 10 and hits at 7, 4 and 4, the first collider at 4 wins.
    float best = maxDistance;
    for (size_t i = 0; i < n; ++i) {
        Collider* c = list[i];
        if (!InMask(layerMask, c->gameObject()->layer())) continue;
        if (c->isTrigger() && !withTriggers) continue;
        float t;
        Vector3 normal;
        // The `!hit.collider` part lets a first hit at exactly maxDistance count, where `t < best`
        // alone would refuse it.
        if (detail::RaycastShape(c->worldShape(), origin, d, best, t, normal) && (!hit.collider || t < best)) {
            best = t;
            hit.collider = c;
            hit.distance = t;
            hit.normal = normal;
            hit.point = origin + d * t;
        }
    }
    return hit.collider != nullptr;
}

}  // namespace engine
