// PlayerNavMeshPathController: the path guide line — a line over the ground from the player to a
// target along the navmesh route, redrawn every frame as the player walks and removed when the
// player arrives (within disableDist, measured in three dimensions), which raises onArrivedAtTarget
// once. The object's NavMeshAgent only plans: its speed is 0 and it is carried along with the player.
// The line runs level at the player's height plus yPosOffset.
//
// Wiring: the object carries a NavMeshAgent; a LineRenderer sits on it or on a child. The player's
// position comes from PlayerCharacterController::instance().
#pragma once
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/core/GameObject.h"

namespace engine {
class NavMeshAgent;
class LineRenderer;
}  // namespace engine

namespace game {

class PlayerNavMeshPathController : public engine::Component {
public:
    // ---- designer fields ---------------------------------------------------------------------
    float disableDist = 1.0f;  // arrived when the player is not farther than this (0.1..5)
    float yPosOffset = 0.5f;   // height of the line above the player's height (0..1)
    void setDisableDist(float d);  // clamped to 0.1..5
    void setYPosOffset(float y);   // clamped to 0..1

    // Raised once when the player reaches the current target (not for a replaced or stopped one).
    engine::Action<> onArrivedAtTarget;

    // Replaces any running line by a new one to targetPos (world position).
    void SetPathTarget(engine::Vector3 targetPos);
    // Stops the running line without raising the callback and removes the line.
    void StopPathTarget();

    engine::NavMeshAgent* navMeshAgent() const { return navMeshAgent_.get(); }
    engine::LineRenderer* pathLR() const { return pathLR_.get(); }
    bool isGuiding() const;
    // The current target (world position); the last one once the line is gone, zero before any.
    engine::Vector3 target() const { return target_; }

protected:
    void Awake() override;

private:
    void ClearPath();
    void DrawFromPlayer(engine::Vector3 playerPos);
    engine::Routine MoveToTargetRoutine(engine::Vector3 target);
    static bool PlayerPosition(engine::Vector3& out);

    engine::Ref<engine::NavMeshAgent> navMeshAgent_;
    engine::Ref<engine::LineRenderer> pathLR_;
    engine::RoutineHandle moveToTargetCor;
    engine::Vector3 target_{};
};

}  // namespace game
