/*
 * Walks an object over a Detour navmesh. A path corridor holds the polygons from the agent to its
 * goal, and RefreshPath turns it into the corners and the remaining length that Update steers and
 * brakes by. SetDestination, setNextPosition and Update first pass EnsureOnNavMesh, which steps
 * onto a rebuilt navmesh and follows outside changes of the transform. Moves go through MoveTo,
 * then WriteTransform copies the result out and records the stamp by which later outside changes
 * are told apart. Polygon lists pass through the shared buffer n.polys, so its contents last only
 * until the next query.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/nav/detail/NavState.h"
#include "engine/time/Time.h"

namespace engine {

using detail::Nav;

// Defined here because the header only forward-declares AgentState, and delete needs the complete
// type.
void detail::AgentStateDeleter::operator()(AgentState* s) const { delete s; }

namespace {
constexpr float kArrived = 1e-3f;        // within this of the stopping point counts as there
constexpr float kJumpDistance = 1.0f;    // a followed point farther than this off the surface is jumped to
constexpr float kTopologyPeriod = 0.5f;  // seconds between local re-searches of the corridor

// Height is left out, so a followed point well above the surface does not count as far away.
float FlatDistance(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, 0.0f, a.z - b.z}.magnitude(); }
}  // namespace

NavMeshAgent::NavMeshAgent() : state_(new detail::AgentState()) { path_.corners.reserve(detail::kMaxCorners); }

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    // With onMesh_ cleared, the next EnsureOnNavMesh places the agent afresh from the transform.
    onMesh_ = false;
    hasPath_ = false;
    stampValid_ = false;
    velocity_ = Vector3::zero();
}

void NavMeshAgent::OnDisable() {
    onMesh_ = false;
    hasPath_ = false;
    velocity_ = Vector3::zero();
    path_.ClearCorners();
}

// Resets the corridor to the single polygon nearest p, so any route in it is lost and callers must
// clear or re-plan hasPath_ themselves. A failure is logged once, until a placement succeeds
// again.
bool NavMeshAgent::PlaceAt(Vector3 p) {
    dtPolyRef ref;
    Vector3 point;
    if (!detail::NearestPoly(p, NavMesh::queryExtents(), ref, point)) {
        onMesh_ = false;
        if (!warnedOffMesh_) {
            warnedOffMesh_ = true;
            Debug::LogWarning("NavMeshAgent on '" + gameObject()->name() + "' is not on a navmesh");
        }
        return false;
    }
    float pos[3] = {point.x, point.y, point.z};
    state_->corridor.reset(ref, pos);
    position_ = point;
    onMesh_ = true;
    warnedOffMesh_ = false;
    return true;
}

bool NavMeshAgent::EnsureOnNavMesh() {
    detail::NavState& n = Nav();
    if (!n.query) {
        onMesh_ = false;
        hasPath_ = false;
        meshVersion_ = n.version;
        return false;
    }
    // Polygon references belong to the navmesh they came from, so the corridor cannot be carried
    // over to another version.
    if (meshVersion_ != n.version) {
        // A new navmesh: step onto it where we stood and plan the same trip again.
        bool hadPath = onMesh_ && hasPath_;
        Vector3 from = onMesh_ ? position_ : transform()->position();
        // The requested target is used, not destination_: a trip that ended short on the old
        // navmesh may get all the way on the new one.
        Vector3 target = requested_;
        meshVersion_ = n.version;
        onMesh_ = false;
        hasPath_ = false;
        if (!PlaceAt(from)) return false;
        if (hadPath) Plan(target);
        WriteTransform(false, 0.0f);
    } else if (!onMesh_) {
        if (!PlaceAt(transform()->position())) return false;
        WriteTransform(false, 0.0f);
    }
    // A stamp other than the one WriteTransform recorded means something else changed the
    // transform since, so the agent goes after it.
    if (stampValid_ && transform()->changeStamp() != writtenStamp_) {
        MoveTo(transform()->position(), true);
        WriteTransform(false, 0.0f);
    }
    return true;
}

// Slides the corridor's start along the surface towards p, which may end short of p at an edge.
// Pass followed for moves imposed from outside; only those are checked for having left the route.
void NavMeshAgent::MoveTo(Vector3 p, bool followed) {
    detail::NavState& n = Nav();
    dtPathCorridor& c = state_->corridor;
    // Remember the corridor, to tell whether a followed move left it.
    int before = followed && hasPath_ ? std::min(c.getPathCount(), detail::kMaxPathPolys) : 0;
    // Copied before movePosition, which alters the corridor in place. The search below must also
    // finish before Plan, which overwrites n.polys.
    std::copy(c.getPath(), c.getPath() + before, n.polys);
    float target[3] = {p.x, p.y, p.z};
    c.movePosition(target, n.query, &n.filter);
    const float* pos = c.getPos();
    position_ = {pos[0], pos[1], pos[2]};
    bool replan = false;
    if (FlatDistance(position_, p) > kJumpDistance) {
        // The point lies beyond what a walk along the surface reaches (a teleport): go there directly.
        dtPolyRef ref;
        Vector3 point;
        // Jumps only if the nearest navmesh point is really closer to p than the slide got. For a
        // p just outside the navmesh both are about the same point, and the corridor is kept.
        if (detail::NearestPoly(p, NavMesh::queryExtents(), ref, point) &&
            Vector3::Distance(point, p) + 1e-3f < Vector3::Distance(position_, p)) {
            float at[3] = {point.x, point.y, point.z};
            c.reset(ref, at);
            position_ = point;
            replan = hasPath_;
        }
    } else if (before > 0 && std::find(n.polys, n.polys + before, c.getFirstPoly()) == n.polys + before) {
        // Carried off the route (a player taking another way): the old corridor would lead back to
        // it, so plan afresh from here.
        replan = true;
    }
    if (replan && !Plan(requested_)) hasPath_ = false;
    // A successful Plan has refreshed the path already. After a failed one this call clears the
    // stale corners.
    if (!replan || !hasPath_) RefreshPath();
}

// Needs the agent on the navmesh, as the search starts from the corridor's first polygon. Members
// are written only after the search succeeds, so on false the old path still stands.
bool NavMeshAgent::Plan(Vector3 target) {
    detail::NavState& n = Nav();
    dtPolyRef endRef;
    Vector3 end;
    if (!detail::NearestPoly(target, NavMesh::queryExtents(), endRef, end)) return false;
    dtPathCorridor& c = state_->corridor;
    float s[3] = {position_.x, position_.y, position_.z}, e[3] = {end.x, end.y, end.z};
    int count = 0;
    if (dtStatusFailed(n.query->findPath(c.getFirstPoly(), endRef, s, e, &n.filter, n.polys, &count, detail::kMaxPathPolys)) ||
        count == 0)
        return false;
    // When the goal is out of reach, findPath returns the way to the polygon it found closest to
    // it. If the target lies in D but the list ends A, B, C, the end point is moved onto C.
    bool partial = n.polys[count - 1] != endRef;
    if (partial) {
        n.query->closestPointOnPoly(n.polys[count - 1], e, e, nullptr);
        end = {e[0], e[1], e[2]};
    }
    c.setCorridor(e, n.polys, count);
    requested_ = target;
    destination_ = end;
    hasPath_ = true;
    pathStatus_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    topologyTimer_ = 0.0f;
    RefreshPath();
    return true;
}

void NavMeshAgent::RefreshPath() {
    if (!hasPath_ || !onMesh_) {
        path_.ClearCorners();
        remaining_ = 0.0f;
        return;
    }
    const dtPathCorridor& c = state_->corridor;
    const float* t = c.getTarget();
    remaining_ = detail::StraightPath(position_, {t[0], t[1], t[2]}, c.getPath(), c.getPathCount(), path_.corners);
    path_.status = pathStatus_;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled() || !EnsureOnNavMesh()) return false;
    return Plan(target);
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = Vector3::zero();
    if (onMesh_) {
        float pos[3] = {position_.x, position_.y, position_.z};
        // Keeps the polygon underfoot, so the agent stays on the navmesh with a corridor of length
        // one.
        state_->corridor.reset(state_->corridor.getFirstPoly(), pos);
    }
    RefreshPath();
}

void NavMeshAgent::setIsStopped(bool stopped) {
    isStopped_ = stopped;
    if (stopped) velocity_ = Vector3::zero();
}

void NavMeshAgent::setNextPosition(Vector3 p) {
    if (!EnsureOnNavMesh()) return;
    MoveTo(p, true);
    WriteTransform(false, 0.0f);
}

bool NavMeshAgent::Warp(Vector3 p) {
    if (!Nav().query) return false;
    // Taking the version here keeps the next EnsureOnNavMesh from re-placing the agent. If PlaceAt
    // then fails, the path is already gone and the agent is off the navmesh until a later
    // placement.
    meshVersion_ = Nav().version;
    hasPath_ = false;
    velocity_ = Vector3::zero();
    if (!PlaceAt(p)) return false;
    RefreshPath();
    WriteTransform(false, 0.0f);
    return true;
}

Vector3 NavMeshAgent::steeringTarget() const {
    // corners[0] is the agent itself, so the next corner is at index 1.
    return path_.corners.size() >= 2 ? path_.corners[1] : position_;
}

void NavMeshAgent::WriteTransform(bool turn, float dt) {
    Transform* t = transform();
    if (updatePosition_ && !(t->position() == position_)) t->setPosition(position_);
    if (turn && updateRotation_) {
        Vector3 flat{velocity_.x, 0.0f, velocity_.z};
        // Below 0.01 units/s the direction means little, so the heading is kept.
        if (flat.sqrMagnitude() > 1e-4f) {
            Quaternion goal = Quaternion::LookRotation(flat);
            t->setRotation(Quaternion::RotateTowards(t->rotation(), goal, angularSpeed_ * dt));
        }
    }
    // Read after the writes above; otherwise the agent would take its own changes for outside
    // ones.
    writtenStamp_ = t->changeStamp();
    stampValid_ = true;
}

void NavMeshAgent::Update() {
    if (!EnsureOnNavMesh()) return;
    float dt = Time::deltaTime();
    // Comes after EnsureOnNavMesh, so a moved transform is followed even while time stands still.
    if (dt <= 0.0f) return;
    if (!hasPath_ || isStopped_) {
        velocity_ = Vector3::zero();
        return;
    }

    // Steer for the next corner at full speed, braking so as to come to rest at the stopping point.
    float toStop = remaining_ - stoppingDistance_;
    Vector3 desired;
    if (toStop > kArrived && path_.corners.size() >= 2) {
        Vector3 d = path_.corners[1] - position_;
        d.y = 0.0f;
        float len = d.magnitude();
        if (len > 1e-5f) {
            float maxSpeed = speed_;
            // sqrt(2 * a * d) is the speed that braking at a brings to zero over d. With
            // acceleration 8 and 1 unit left it gives 4, above the default speed of 3.5; with 0.25
            // left it gives 2.
            if (autoBraking_ && acceleration_ > 0.0f) maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * acceleration_ * toStop));
            desired = d * (maxSpeed / len);
        }
    }
    Vector3 dv = desired - velocity_;
    dv.y = 0.0f;
    float maxDv = acceleration_ * dt;
    // Bounds the change of velocity per frame: acceleration 8 and dt 0.02 allow 0.16 units/s.
    if (dv.magnitude() > maxDv) dv = dv.normalized() * maxDv;
    velocity_ += dv;
    velocity_.y = 0.0f;

    Vector3 move = velocity_ * dt;
    float step = move.magnitude();
    // Never past the stopping point while short of it, never past the end once inside it.
    float limit = toStop > kArrived ? toStop : std::max(0.0f, remaining_ - 1e-4f) * (autoBraking_ ? 0.0f : 1.0f);
    if (step > limit) move = step > 0.0f ? move * (limit / step) : Vector3::zero();
    if (toStop <= kArrived && autoBraking_) velocity_ = Vector3::zero();

    if (move.sqrMagnitude() > 0.0f) {
        MoveTo(position_ + move, false);
        // Shortcut to a later corner when it came into view, and now and then re-search locally.
        detail::NavState& n = Nav();
        dtPathCorridor& c = state_->corridor;
        if (path_.corners.size() >= 3) {
            const Vector3& next = path_.corners[2];
            float p[3] = {next.x, next.y, next.z};
            // MoveTo has refreshed the corners, so corners[2] is the one after next as seen from
            // the new position. The ray reaches 30 units for radii up to 1, and further in
            // proportion for larger ones.
            c.optimizePathVisibility(p, std::max(1.0f, n.settings.agentRadius) * 30.0f, n.query, &n.filter);
        }
        topologyTimer_ += dt;
        if (topologyTimer_ >= kTopologyPeriod) {
            topologyTimer_ = 0.0f;
            c.optimizePathTopology(n.query, &n.filter);
        }
        // Repeated because both optimizations may have changed the corridor since MoveTo built the
        // corners.
        RefreshPath();
    }
    WriteTransform(true, dt);
}

}  // namespace engine
