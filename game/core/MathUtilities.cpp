/*
 * Computes curve points, rotations, distances and random vectors from its arguments alone, keeping
 * no state of its own. Both public curve functions end in one local Bezier evaluation and add a
 * sine-shaped lift to it. The random functions draw from the engine's shared generator, so each
 * call advances it.
 */
#include "game/core/MathUtilities.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kPi = 3.1415927f;

// Repeated interpolation: four points shrink to three, then two, then one. For coordinates 0, 0,
// 1, 1 at t = 0.5 the steps give 0, 0.5, 1, then 0.25, 0.75, then 0.5.
Vector3 Bezier(Vector3 s, Vector3 a, Vector3 b, Vector3 e, float t) {
    const float u = engine::Mathf::Clamp01(t);
    const Vector3 ab = Vector3::LerpUnclamped(s, a, u);
    const Vector3 bc = Vector3::LerpUnclamped(a, b, u);
    const Vector3 cd = Vector3::LerpUnclamped(b, e, u);
    const Vector3 abc = Vector3::LerpUnclamped(ab, bc, u);
    const Vector3 bcd = Vector3::LerpUnclamped(bc, cd, u);
    return Vector3::LerpUnclamped(abc, bcd, u);
}
}  // namespace

Vector3 MathUtilities::CalculateBezierPoint(Vector3 startPoint, Vector3 pointA, Vector3 pointB, Vector3 endPoint,
                                            float t, float curveHeight) {
    return CalculateBezierPoint(startPoint, pointA, pointB, endPoint, Vector3::up(), t, curveHeight);
}

Vector3 MathUtilities::CalculateBezierPoint(Vector3 startPoint, Vector3 pointA, Vector3 pointB, Vector3 endPoint,
                                            Vector3 dir, float t, float curveHeight) {
    // `dir` is not normalised here, so its length scales the lift along with curveHeight.
    return Bezier(startPoint, pointA, pointB, endPoint, t) + dir * (curveHeight * std::sin(t * kPi));
}

std::vector<Vector3> MathUtilities::GetBezierControlPoints(Vector3 startPoint, Vector3 endPoint, Vector3 direction,
                                                           float height) {
    return {startPoint, startPoint + direction * height, endPoint - direction * height, endPoint};
}

engine::Quaternion MathUtilities::GetLookAtRotation(Vector3 objPosition, Vector3 targetPosition) {
    return engine::Quaternion::LookRotation(targetPosition - objPosition, Vector3::up());
}

float MathUtilities::TriangleArea(Vector3 vertexA, Vector3 vertexB, Vector3 vertexC) {
    // The cross product's length is the parallelogram's area, hence the half: legs of 3 and 4 at a
    // right angle give 12 * 0.5 = 6. Points on one line give 0.
    return Vector3::Cross(vertexB - vertexA, vertexC - vertexA).magnitude() * 0.5f;
}

Vector2 MathUtilities::RotatePoint2D(Vector2 point, Vector2 pivot, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float dx = point.x - pivot.x, dy = point.y - pivot.y;
    // Turning (2, 1) about (1, 1) by a quarter turn: dx = 1, dy = 0, c = 0, s = 1, giving (1, 2).
    return {pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c};
}

Vector3 MathUtilities::RotatePoint3D(Vector3 point, Vector3 pivot, Vector3 axis, float angle) {
    // The rotation acts about the origin, so the point is first made relative to the pivot and
    // moved back afterwards.
    return pivot + engine::Quaternion::AngleAxis(angle, axis) * (point - pivot);
}

float MathUtilities::GetDistanceOptimised(Vector3 firstPos, Vector3 secondPos) {
    const float dx = firstPos.x - secondPos.x, dy = firstPos.y - secondPos.y, dz = firstPos.z - secondPos.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool MathUtilities::IsPlayerInsideRadius(Vector3 areaCenter, float radius, Vector3 playerPosition) {
    // Comparing squares avoids a square root. To cover 5 units a caller passes 25, and a point at
    // exactly that distance counts as inside.
    return (playerPosition - areaCenter).sqrMagnitude() <= radius;
}

Vector3 MathUtilities::GetRandomRotation() {
    // Separate statements fix the draw order as x, y, z; reordering them would change the results
    // for a given seed.
    const float x = engine::Random::Range(-360.0f, 360.0f);
    const float y = engine::Random::Range(-360.0f, 360.0f);
    const float z = engine::Random::Range(-360.0f, 360.0f);
    return {x, y, z};
}

Vector3 MathUtilities::GetRandomRotationNormalized() {
    const float x = engine::Random::Range(0.0f, 1.0f);
    const float y = engine::Random::Range(0.0f, 1.0f);
    const float z = engine::Random::Range(0.0f, 1.0f);
    // The vector is not scaled to unit length: it can be anything from zero to about 1.73 long.
    return {x, y, z};
}

Vector3 MathUtilities::GetRandomPositionInRadius(float _radius, bool spawnOnEdge) {
    return (spawnOnEdge ? engine::Random::onUnitSphere() : engine::Random::insideUnitSphere()) * _radius;
}

}  // namespace game
