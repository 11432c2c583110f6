// MovingObjectController: walks an object through a list of points at a fixed speed, aiming at a
// random spot near each point, and optionally back and forth forever. The walk is a routine of this
// component: it stops when this component is disabled or its object is deactivated or destroyed
// (re-enabling does not resume it), and it ends quietly if the walked object is destroyed. The list
// of points is copied when the walk starts: later changes to the caller's list do not reach it.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"

namespace game {

class MovingObjectController : public engine::Component {
public:
    // Places objTransform on the first point (world position) and starts the walk. Each point's
    // target is scattered within randomPosRadius on the horizontal plane; the object moves in its
    // parent's space. At the route's end `_OnMovementFinish` (if set) is called and, with
    // canReverseRoute, the route restarts reversed, forever. rotationSpeed is carried but unused.
    // A disabled controller places the object but starts no walk (empty handle).
    engine::RoutineHandle StartMovingObject(engine::Transform* objTransform, std::vector<engine::Vector3> transforms,
                                            float movementSpeed, float rotationSpeed,
                                            std::function<void()> _OnMovementFinish, float randomPosRadius,
                                            bool canReverseRoute);

    // A point of the horizontal disc of `radius` around `position` (denser toward the centre).
    engine::Vector3 GetRandomPositionInRadius(engine::Vector3 position, float radius) const;

    static constexpr float kArrivalDistance = 0.1f;

protected:
    void OnDisable() override;

private:
    engine::Routine MoveObject(engine::Ref<engine::Transform> objTransform, std::vector<engine::Vector3> transforms,
                               float movementSpeed, float rotationSpeed, std::function<void()> _OnMovementFinish,
                               float randomPosRadius, bool canReverseRoute);
};

}  // namespace game
