/*
 * Moves an object along a list of points with a coroutine that advances one step per frame.
 * StartMovingObject checks the input, places the object and launches the routine; MoveObject then
 * visits the points in turn and reports the end of the route. For a reversing route it calls
 * StartMovingObject again with the list flipped, so each lap is a new routine.
 */
#include "game/core/MovingObjectController.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace game {

using engine::Ref;
using engine::Routine;
using engine::Transform;
using engine::Vector3;

engine::RoutineHandle MovingObjectController::StartMovingObject(Transform* objTransform, std::vector<Vector3> transforms,
                                                                float movementSpeed, float rotationSpeed,
                                                                std::function<void()> _OnMovementFinish,
                                                                float randomPosRadius, bool canReverseRoute) {
    // This must come before front(), which is undefined on an empty list.
    if (!objTransform || transforms.empty()) {
        engine::Debug::LogError("StartMovingObject needs an object and at least one point.");
        return {};
    }
    objTransform->setPosition(transforms.front());
    if (!enabled()) return {};
    return StartCoroutine(MoveObject(objTransform, std::move(transforms), movementSpeed, rotationSpeed,
                                     std::move(_OnMovementFinish), randomPosRadius, canReverseRoute));
}

// Deactivation ends owned routines by itself; disabling only this component must end its walks too.
void MovingObjectController::OnDisable() { StopAllCoroutines(); }

Vector3 MovingObjectController::GetRandomPositionInRadius(Vector3 position, float radius) const {
    // A full turn in radians picks the direction and r the distance; y is kept, so the scatter
    // never changes the height.
    const float a = engine::Random::Range(0.0f, 6.2831855f);
    const float r = engine::Random::Range(0.0f, radius);
    return {position.x + std::cos(a) * r, position.y, position.z + std::sin(a) * r};
}

Routine MovingObjectController::MoveObject(Ref<Transform> objTransform, std::vector<Vector3> transforms,
                                           float movementSpeed, float rotationSpeed,
                                           std::function<void()> _OnMovementFinish, float randomPosRadius,
                                           bool canReverseRoute) {
    if (!objTransform) co_return;
    objTransform->setLocalEulerAngles(transforms.front());
    const int32_t startFrame = engine::Time::frameCount();
    for (const Vector3& point : transforms) {
        // Drawn once per point, outside the frame loop, so the target stays put while the object
        // approaches it.
        const Vector3 target = GetRandomPositionInRadius(point, randomPosRadius);
        const Vector3 facing = (target - objTransform->localPosition()).normalized();
        // When the object already stands on the target the direction is zero and gives nothing to
        // face, so the rotation is left alone.
        if (facing.sqrMagnitude() > 0.0f) transform()->setRotation(engine::Quaternion::LookRotation(facing));
        for (;;) {
            // The object may be destroyed while the routine is suspended, so the reference is read
            // afresh after every wait.
            Transform* t = objTransform.get();
            if (!t) co_return;
            // Arrival does not snap to the target, and the next point begins in the same frame. At
            // speed 2 and 0.02 s per frame a step is 0.04, so a target 1 unit away is reached
            // after 23 steps.
            if (Vector3::Distance(t->localPosition(), target) <= kArrivalDistance) break;
            t->setLocalPosition(Vector3::MoveTowards(t->localPosition(), target, movementSpeed * engine::Time::deltaTime()));
            co_await engine::NextFrame();
        }
    }
    if (_OnMovementFinish) _OnMovementFinish();
    // Checked after the callback because the callback may have destroyed the object.
    if (!canReverseRoute || !objTransform) co_return;
    // A route that needed no frame at all would restart itself forever within this frame.
    if (engine::Time::frameCount() == startFrame) co_await engine::NextFrame();
    if (!objTransform) co_return;
    std::reverse(transforms.begin(), transforms.end());
    // The new lap first places the object exactly on the old last point, removing its scatter. The
    // callback travels along, so it runs at the end of every lap. The new handle is dropped: the
    // one the first caller received belongs to the first lap only.
    StartMovingObject(objTransform.get(), std::move(transforms), movementSpeed, rotationSpeed,
                      std::move(_OnMovementFinish), randomPosRadius, canReverseRoute);
}

}  // namespace game
