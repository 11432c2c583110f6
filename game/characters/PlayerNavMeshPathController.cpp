#include "game/characters/PlayerNavMeshPathController.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/render/LineRenderer.h"
#include "engine/routines/Scheduler.h"
#include "game/characters/PlayerCharacterController.h"

namespace game {

void PlayerNavMeshPathController::setDisableDist(float d) { disableDist = engine::Mathf::Clamp(d, 0.1f, 5.0f); }

void PlayerNavMeshPathController::setYPosOffset(float y) { yPosOffset = engine::Mathf::Clamp(y, 0.0f, 1.0f); }

void PlayerNavMeshPathController::Awake() {
    navMeshAgent_.reset(GetComponent<engine::NavMeshAgent>());
    if (engine::NavMeshAgent* agent = navMeshAgent_.get()) {
        agent->setSpeed(0.0f);
        agent->setAngularSpeed(0.0f);
    }
    pathLR_.reset(GetComponentInChildren<engine::LineRenderer>(true));
    if (engine::LineRenderer* line = pathLR_.get()) {
        line->setPositionCount(0);
        line->setEnabled(false);
    }
}

bool PlayerNavMeshPathController::isGuiding() const { return engine::Scheduler::IsRunning(moveToTargetCor); }

void PlayerNavMeshPathController::SetPathTarget(engine::Vector3 targetPos) {
    StopPathTarget();
    target_ = targetPos;
    moveToTargetCor = StartCoroutine(MoveToTargetRoutine(targetPos));
}

void PlayerNavMeshPathController::StopPathTarget() {
    engine::Scheduler::Kill(moveToTargetCor);
    moveToTargetCor = {};
    ClearPath();
}

void PlayerNavMeshPathController::ClearPath() {
    if (engine::NavMeshAgent* agent = navMeshAgent_.get()) agent->setIsStopped(true);
    if (engine::LineRenderer* line = pathLR_.get()) {
        line->setPositionCount(0);
        line->setEnabled(false);
    }
}

bool PlayerNavMeshPathController::PlayerPosition(engine::Vector3& out) {
    PlayerCharacterController* pc = PlayerCharacterController::instance();
    if (!pc) return false;
    out = pc->transform()->position();
    return true;
}

void PlayerNavMeshPathController::DrawFromPlayer(engine::Vector3 playerPos) {
    engine::NavMeshAgent* agent = navMeshAgent_.get();
    engine::LineRenderer* line = pathLR_.get();
    // Without a route (none yet, or none to the target) the line keeps its last points.
    if (!agent || !line || !agent->hasPath()) return;
    const auto& corners = agent->path().corners;
    const int n = static_cast<int>(corners.size());
    const float y = playerPos.y + yPosOffset;
    line->setPositionCount(n);
    if (n == 0) return;
    line->SetPosition(0, {playerPos.x, y, playerPos.z});
    for (int i = 1; i < n; ++i) line->SetPosition(i, {corners[static_cast<size_t>(i)].x, y, corners[static_cast<size_t>(i)].z});
}

engine::Routine PlayerNavMeshPathController::MoveToTargetRoutine(engine::Vector3 target) {
    engine::Vector3 playerPos;
    const bool havePlayer = PlayerPosition(playerPos);
    if (engine::LineRenderer* line = pathLR_.get()) line->setEnabled(true);
    if (engine::NavMeshAgent* agent = navMeshAgent_.get()) {
        agent->setIsStopped(false);
        // Plan from the player, not from wherever the planner was left by the previous line.
        if (havePlayer) agent->Warp(playerPos);
        agent->SetDestination(target);
    }
    co_await engine::NextFrame();

    float d = PlayerPosition(playerPos) ? engine::Vector3::Distance(playerPos, target) : engine::Mathf::Infinity;
    while (d > disableDist) {
        const bool seen = PlayerPosition(playerPos);
        if (seen) {
            DrawFromPlayer(playerPos);
            // The route then starts from the player in the next frame.
            if (engine::NavMeshAgent* agent = navMeshAgent_.get()) agent->setNextPosition(playerPos);
        }
        d = seen ? engine::Vector3::Distance(playerPos, target) : engine::Mathf::Infinity;
        co_await engine::NextFrame();
    }

    // The line is removed and the handle released before the callback, so a listener that sets the
    // next target at once keeps its new line (and never kills the routine that is calling it).
    ClearPath();
    moveToTargetCor = {};
    onArrivedAtTarget.Invoke();
}

}  // namespace game
