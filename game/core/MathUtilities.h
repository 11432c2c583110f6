// MathUtilities: stateless geometry shared by the game: Bezier arcs, look-at orientation, point
// rotation, distances and random orientations/positions. Random values come from engine::Random,
// so they follow the run's seed.
#pragma once
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

struct MathUtilities {
    // Cubic Bezier (start, A, B, end) at t clamped to 0..1, lifted by up * curveHeight * sin(t * pi).
    // The lift uses t itself: 0 at both ends, curveHeight at t = 0.5.
    static engine::Vector3 CalculateBezierPoint(engine::Vector3 startPoint, engine::Vector3 pointA,
                                                engine::Vector3 pointB, engine::Vector3 endPoint, float t,
                                                float curveHeight);
    // The same, lifted along `dir` instead of world up.
    static engine::Vector3 CalculateBezierPoint(engine::Vector3 startPoint, engine::Vector3 pointA,
                                                engine::Vector3 pointB, engine::Vector3 endPoint, engine::Vector3 dir,
                                                float t, float curveHeight);
    // {start, start + direction * height, end - direction * height, end}.
    static std::vector<engine::Vector3> GetBezierControlPoints(engine::Vector3 startPoint, engine::Vector3 endPoint,
                                                               engine::Vector3 direction, float height);
    // Forward along target - obj, world up as up.
    static engine::Quaternion GetLookAtRotation(engine::Vector3 objPosition, engine::Vector3 targetPosition);
    static float TriangleArea(engine::Vector3 vertexA, engine::Vector3 vertexB, engine::Vector3 vertexC);
    // Counter-clockwise about pivot; angle in radians.
    static engine::Vector2 RotatePoint2D(engine::Vector2 point, engine::Vector2 pivot, float angle);
    // About pivot and axis; angle in degrees (engine's angle-axis convention).
    static engine::Vector3 RotatePoint3D(engine::Vector3 point, engine::Vector3 pivot, engine::Vector3 axis, float angle);
    static float GetDistanceOptimised(engine::Vector3 firstPos, engine::Vector3 secondPos);
    // Compares the squared distance with `radius` itself (not radius squared): callers pass the
    // squared radius they mean.
    static bool IsPlayerInsideRadius(engine::Vector3 areaCenter, float radius, engine::Vector3 playerPosition);
    // Three uniform values in -360..360, for Euler angles.
    static engine::Vector3 GetRandomRotation();
    // Three uniform values in 0..1.
    static engine::Vector3 GetRandomRotationNormalized();
    // An offset from the origin: uniform on the sphere of radius _radius when spawnOnEdge, else
    // uniform inside the ball.
    static engine::Vector3 GetRandomPositionInRadius(float _radius, bool spawnOnEdge);
};

}  // namespace game
