// NavMeshAgent: walks its object over the navmesh to a destination, each frame in its Update, with
// acceleration, braking and turning, and stops within stoppingDistance of the end of its path.
//
// Manual
//   SetDestination(p)     plans a path at once (pathPending is therefore never true afterwards).
//                         False when the agent is not on a navmesh or p has no navmesh near it
//                         (within NavMesh::queryExtents); a p that cannot be reached gives a partial
//                         path to the nearest reachable point (pathStatus PathPartial), and true.
//   destination()         where the path ends (p moved onto the navmesh).
//   hasPath / pathStatus  whether a path is held, and whether it reaches p.
//   path()                the path from the agent's current position: corners[0] is the agent.
//   remainingDistance()   length of that path (0 without a path).
//   isStopped             holds still (velocity zero) but keeps the path; ResetPath drops it.
//   speed (units/s), acceleration (units/s²), angularSpeed (degrees/s), stoppingDistance (units),
//   autoBraking (slow down to stop at the end instead of overshooting).
//   nextPosition / setNextPosition
//                         the agent's position on the navmesh; setting it moves the agent toward the
//                         point along the surface (jumping there when it is far), keeps its path and
//                         re-plans nothing: a route planner carried along with the player uses this.
//   Warp(p)               puts the agent on the navmesh at p at once; drops its path.
//   updatePosition / updateRotation
//                         whether the transform follows the agent / turns toward its motion.
//   velocity()            current velocity.
// Moving the transform by code moves the agent with it (as setNextPosition). The agent places itself
// on the navmesh when first needed; without a navmesh nearby it does nothing and says so once.
// Agents do not steer around each other.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

namespace detail {
struct AgentState;
struct AgentStateDeleter {
    void operator()(AgentState* s) const;
};
}  // namespace detail

class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    bool pathPending() const { return false; }
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return hasPath_ ? pathStatus_ : NavMeshPathStatus::PathInvalid; }
    const NavMeshPath& path() const { return path_; }
    const std::vector<Vector3>& corners() const { return path_.corners; }
    float remainingDistance() const { return hasPath_ ? remaining_ : 0.0f; }
    void ResetPath();
    bool isOnNavMesh() const { return onMesh_; }

    bool isStopped() const { return isStopped_; }
    void setIsStopped(bool stopped);
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s < 0.0f ? 0.0f : s; }
    float acceleration() const { return acceleration_; }
    void setAcceleration(float a) { acceleration_ = a < 0.0f ? 0.0f : a; }
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond < 0.0f ? 0.0f : degreesPerSecond; }
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float d) { stoppingDistance_ = d < 0.0f ? 0.0f : d; }
    bool autoBraking() const { return autoBraking_; }
    void setAutoBraking(bool b) { autoBraking_ = b; }
    bool updatePosition() const { return updatePosition_; }
    void setUpdatePosition(bool b) { updatePosition_ = b; }
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool b) { updateRotation_ = b; }

    Vector3 nextPosition() const { return position_; }
    void setNextPosition(Vector3 p);
    bool Warp(Vector3 p);
    Vector3 velocity() const { return velocity_; }
    void setVelocity(Vector3 v) { velocity_ = v; }
    // The corner the agent is heading for.
    Vector3 steeringTarget() const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool EnsureOnNavMesh();
    bool PlaceAt(Vector3 p);
    bool Plan(Vector3 target);
    void RefreshPath();
    void MoveTo(Vector3 p, bool followed);
    void WriteTransform(bool turn, float dt);

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    bool autoBraking_ = true;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    bool isStopped_ = false;

    bool onMesh_ = false;
    bool hasPath_ = false;
    bool warnedOffMesh_ = false;
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
    Vector3 destination_;
    Vector3 requested_;  // the target asked for (the path may end short of it)
    Vector3 position_;
    Vector3 velocity_;
    float remaining_ = 0.0f;
    float topologyTimer_ = 0.0f;
    NavMeshPath path_;
    uint32_t meshVersion_ = 0;
    uint32_t writtenStamp_ = 0;
    bool stampValid_ = false;
    std::unique_ptr<detail::AgentState, detail::AgentStateDeleter> state_;
};

}  // namespace engine
