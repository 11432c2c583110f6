/*
 * Runs timed changes of transforms and blend-shape weights as coroutines that do a little work per
 * frame. The public methods only pass their arguments to a static routine and start it on this
 * manager, so the progress of a change lives in the routine's own frame and not in the object. Raw
 * pointers become Refs on the way in, which lets a routine notice between frames that its object
 * has gone. The RectTransform routines hand over to the Transform ones, so a change to a Transform
 * loop also alters how interface elements move.
 */
#include "game/core/CoroutineUtilities.h"

#include <cmath>

#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MathUtilities.h"

namespace game {

using engine::NextFrame;
using engine::Quaternion;
using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;
using engine::Time;
using engine::Transform;
using engine::Vector3;
using engine::ui::RectTransform;

namespace {

// This and the three helpers below choose between parent and world space. A routine must read and
// write with the same flag, or it would blend from a start value in one space to a target in the
// other.
Vector3 ReadPosition(const Transform& t, bool local) { return local ? t.localPosition() : t.position(); }

void WritePosition(Transform& t, Vector3 p, bool local) {
    if (local) t.setLocalPosition(p);
    else t.setPosition(p);
}

Quaternion ReadRotation(const Transform& t, bool local) { return local ? t.localRotation() : t.rotation(); }

void WriteRotation(Transform& t, Quaternion q, bool local) {
    if (local) t.setLocalRotation(q);
    else t.setRotation(q);
}

// Triangle wave over 2L: 0 -> 1 over L seconds, back to 0 over the next L. A non-positive period
// has no wave to run; it reads as the top so the scale never turns NaN.
float WaveFactor(float elapsed, float L) {
    // Written as a negated test so that a NaN length also lands here.
    if (!(L > 0.0f)) return 1.0f;
    const float period = 2.0f * L;
    // Takes the time within the current period; the clamp absorbs rounding in the subtraction.
    // With L = 2 the period is 4: elapsed 5 gives w = 1 and a factor of (2 - 1) / 2 = 0.5 on the
    // way up, elapsed 2 gives the top, 1, and elapsed 3 gives 0.5 on the way down.
    float w = engine::Mathf::Clamp(elapsed - period * std::floor(elapsed / period), 0.0f, period);
    return engine::Mathf::Clamp01((L - std::fabs(w - L)) / L);
}

}  // namespace

void CoroutineUtilities::Init() {
    // Set before the base Init runs, so the base finds the flag already false.
    persistOnSceneLoad = false;
    MonoSingleton::Init();
}

// ---- starting ------------------------------------------------------------------------------------

RoutineHandle CoroutineUtilities::MoveTransformToTargetPosition(Transform* transform, Vector3 targetPosition,
                                                                float duration, bool useLocalSpace) {
    return StartCoroutine(_MoveTransformToTargetPosition(transform, targetPosition, duration, useLocalSpace));
}

RoutineHandle CoroutineUtilities::RotateTransformToTargetRotation(Transform* transform, Quaternion targetRotation,
                                                                  float duration, bool useLocalSpace) {
    return StartCoroutine(_RotateTransformToTargetRotation(transform, targetRotation, duration, useLocalSpace));
}

RoutineHandle CoroutineUtilities::ScaleTransformToTargetScale(Transform* transform, Vector3 targetScale, float duration) {
    return StartCoroutine(_ScaleTransformToTargetScale(transform, targetScale, duration));
}

RoutineHandle CoroutineUtilities::MoveTransformAlongPath(Transform* rectTransform, std::vector<Vector3> waypoints,
                                                         float duration, bool lookAtTheTarget, bool useLocalSpace) {
    // The list is moved into the routine's by-value parameter, which the coroutine frame keeps
    // alive across waits. A reference parameter would dangle once this call returned.
    return StartCoroutine(
        _MoveTransformAlongPath(rectTransform, std::move(waypoints), duration, lookAtTheTarget, useLocalSpace));
}

RoutineHandle CoroutineUtilities::MoveTransformAlongBezierCurve(Transform* transform, std::vector<Vector3> points,
                                                                float duration, float curveHeight, bool useLocalSpace) {
    return StartCoroutine(_MoveTransformAlongBezierCurve(transform, std::move(points), duration, curveHeight, useLocalSpace));
}

RoutineHandle CoroutineUtilities::PingPongTransformScale(Transform* transform, Vector3 minScale, Vector3 maxScale,
                                                         float duration) {
    return StartCoroutine(_PingPongTransformScale(transform, minScale, maxScale, duration));
}

RoutineHandle CoroutineUtilities::PingPonOnceTransformScale(Transform* transform, Vector3 minScale, Vector3 maxScale,
                                                            float duration) {
    return StartCoroutine(_PingPongOnceTransformScale(transform, minScale, maxScale, duration));
}

RoutineHandle CoroutineUtilities::MoveRectTransformToTargetPosition(RectTransform* rectTransform, Vector3 targetPosition,
                                                                    float duration, bool useLocalSpace) {
    return StartCoroutine(_MoveRectTransformToTargetPosition(rectTransform, targetPosition, duration, useLocalSpace));
}

RoutineHandle CoroutineUtilities::RotateRectTransformToTargetRotation(RectTransform* rectTransform,
                                                                      Quaternion targetRotation, float duration,
                                                                      bool useLocalSpace) {
    return StartCoroutine(_RotateRectTransformToTargetRotation(rectTransform, targetRotation, duration, useLocalSpace));
}

RoutineHandle CoroutineUtilities::MoveRectTransformAlongPath(RectTransform* rectTransform, std::vector<Vector3> waypoints,
                                                             float duration, bool useLocalSpace) {
    return StartCoroutine(_MoveRectTransformAlongPath(rectTransform, std::move(waypoints), duration, useLocalSpace));
}

RoutineHandle CoroutineUtilities::ScaleRectTransformToTargetScale(RectTransform* rectTransform, Vector3 targetScale,
                                                                  float duration) {
    return StartCoroutine(_ScaleRectTransformToTargetScale(rectTransform, targetScale, duration));
}

RoutineHandle CoroutineUtilities::MoveRectTransformAlongBezierCurve(RectTransform* rectTransform,
                                                                    std::vector<Vector3> points, float duration,
                                                                    float curveHeight, bool useLocalSpace) {
    return StartCoroutine(
        _MoveRectTransformAlongBezierCurve(rectTransform, std::move(points), duration, curveHeight, useLocalSpace));
}

RoutineHandle CoroutineUtilities::AlignTransformWithTarget(Transform* sourceTransform, Transform* targetTransform,
                                                           float duration, bool useLocalSpace, bool alignPosition,
                                                           bool alignRotation, bool alignScale) {
    return StartCoroutine(_AlignTransformWithTarget(sourceTransform, targetTransform, duration, useLocalSpace,
                                                    alignPosition, alignRotation, alignScale));
}

RoutineHandle CoroutineUtilities::DelayedAction(std::function<void()> action, float delay) {
    // The action moves into the coroutine frame and waits there, so whatever it captures by
    // reference must still exist when the delay ends.
    return StartCoroutine(_DelayedAction(std::move(action), delay));
}

RoutineHandle CoroutineUtilities::ChangeBlendShapeKey(engine::SkinnedMeshRenderer* skinnedMeshRenderer,
                                                      int blendShapeIndex, float targetWeight, float duration) {
    return StartCoroutine(_ChangeBlendShapeKey(skinnedMeshRenderer, blendShapeIndex, targetWeight, duration));
}

// ---- routines ------------------------------------------------------------------------------------
// Every routine re-reads its Refs after each wait: the object may have been destroyed in between.

Routine CoroutineUtilities::_MoveTransformToTargetPosition(Ref<Transform> transform, Vector3 targetPosition,
                                                           float duration, bool useLocalSpace) {
    // Needed before the start value is read, since that read dereferences the Ref.
    if (!transform) co_return;
    // Read once and kept, so each frame blends from the same origin. A change made to the position
    // by other code meanwhile is overwritten on the next frame.
    const Vector3 start = ReadPosition(*transform, useLocalSpace);
    float elapsed = 0.0f;
    // Also guards the division: with a duration of zero or less the body is skipped and the final
    // write does all the work. With duration 0.1 and frames of 0.04 the blends are 0, 0.4 and 0.8,
    // then elapsed is 0.12 and the loop ends.
    while (elapsed < duration) {
        Transform* t = transform.get();
        if (!t) co_return;
        WritePosition(*t, Vector3::Lerp(start, targetPosition, elapsed / duration), useLocalSpace);
        // Added after the write, so the first frame shows the start value itself.
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    // The last blend usually falls short of 1, so the exact target is written here. The Ref is
    // checked again because the object may have gone during the last wait.
    if (Transform* t = transform.get()) WritePosition(*t, targetPosition, useLocalSpace);
}

// Same loop as the position routine, with Slerp in place of Lerp. The final write sets the target
// rotation as given, free of any blending error.
Routine CoroutineUtilities::_RotateTransformToTargetRotation(Ref<Transform> transform, Quaternion targetRotation,
                                                             float duration, bool useLocalSpace) {
    if (!transform) co_return;
    const Quaternion start = ReadRotation(*transform, useLocalSpace);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        Transform* t = transform.get();
        if (!t) co_return;
        WriteRotation(*t, Quaternion::Slerp(start, targetRotation, elapsed / duration), useLocalSpace);
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    if (Transform* t = transform.get()) WriteRotation(*t, targetRotation, useLocalSpace);
}

// Takes no space flag because it reads and writes the local scale only.
Routine CoroutineUtilities::_ScaleTransformToTargetScale(Ref<Transform> transform, Vector3 targetScale, float duration) {
    if (!transform) co_return;
    const Vector3 start = transform->localScale();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        Transform* t = transform.get();
        if (!t) co_return;
        t->setLocalScale(Vector3::Lerp(start, targetScale, elapsed / duration));
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    if (Transform* t = transform.get()) t->setLocalScale(targetScale);
}

Routine CoroutineUtilities::_MoveTransformAlongPath(Ref<Transform> rectTransform, std::vector<Vector3> waypoints,
                                                    float duration, bool lookAtTheTarget, bool useLocalSpace) {
    // Protects the arithmetic below: one waypoint would make the divisor 0, and an empty list
    // would wrap size() - 1 around and leave back() with nothing to return.
    if (waypoints.size() < 2) {
        engine::Debug::LogError("At least 2 waypoints are required for a path.");
        co_return;
    }
    // Four waypoints over 3 seconds make three segments of 1 second each, so the object moves
    // faster along the longer ones.
    const float segmentTime = duration / static_cast<float>(waypoints.size() - 1);
    for (size_t i = 0; i + 1 < waypoints.size(); ++i) {
        // Each segment starts again from zero. When one runs out, the next begins in the same step
        // with blend 0, which places the object exactly on the shared waypoint. The object's own
        // position is never read, so the first frame puts it on the first waypoint.
        float elapsed = 0.0f;
        while (elapsed < segmentTime) {
            Transform* t = rectTransform.get();
            if (!t) co_return;
            WritePosition(*t, Vector3::Lerp(waypoints[i], waypoints[i + 1], elapsed / segmentTime), useLocalSpace);
            // Called after the position is written, so the object already stands at this frame's
            // point when it turns.
            if (lookAtTheTarget) t->LookAt(waypoints[i + 1], Vector3::up());
            elapsed += Time::deltaTime();
            co_await NextFrame();
        }
    }
    // Reached straight away when duration is zero or less, since the segment loops are then
    // skipped; the object goes directly to the last waypoint.
    if (Transform* t = rectTransform.get()) WritePosition(*t, waypoints.back(), useLocalSpace);
}

Routine CoroutineUtilities::_MoveTransformAlongBezierCurve(Ref<Transform> transform, std::vector<Vector3> points,
                                                           float duration, float curveHeight, bool useLocalSpace) {
    // The four reads below index the list unchecked, so a shorter one must end the routine here.
    if (points.size() < 4) {
        engine::Debug::LogError("At least 4 points are required for a Bezier curve.");
        co_return;
    }
    const Vector3 p0 = points[0], p1 = points[1], p2 = points[2], p3 = points[3];
    float elapsed = 0.0f;
    while (elapsed < duration) {
        Transform* t = transform.get();
        if (!t) co_return;
        // The position comes wholly from the points and curveHeight; where the object stood before
        // plays no part, so it moves onto the curve in the first frame.
        WritePosition(*t, MathUtilities::CalculateBezierPoint(p0, p1, p2, p3, elapsed / duration, curveHeight),
                      useLocalSpace);
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    // Writes the last point itself, without curveHeight, so the end position is p3 whatever the
    // lift.
    if (Transform* t = transform.get()) WritePosition(*t, p3, useLocalSpace);
}

// An interface element's transform is a Transform: its routines are the object ones.
Routine CoroutineUtilities::_MoveRectTransformToTargetPosition(Ref<RectTransform> rectTransform, Vector3 targetPosition,
                                                               float duration, bool useLocalSpace) {
    // There is no co_await or co_return here, so this is an ordinary function: it runs at once and
    // returns the Transform routine, which is what gets started. If the Ref is empty, get() passes
    // null and that routine ends at its first check. The other RectTransform wrappers work the
    // same way.
    return _MoveTransformToTargetPosition(rectTransform.get(), targetPosition, duration, useLocalSpace);
}

Routine CoroutineUtilities::_RotateRectTransformToTargetRotation(Ref<RectTransform> rectTransform,
                                                                 Quaternion targetRotation, float duration,
                                                                 bool useLocalSpace) {
    return _RotateTransformToTargetRotation(rectTransform.get(), targetRotation, duration, useLocalSpace);
}

Routine CoroutineUtilities::_MoveRectTransformAlongPath(Ref<RectTransform> rectTransform, std::vector<Vector3> waypoints,
                                                        float duration, bool useLocalSpace) {
    // The false is lookAtTheTarget: interface elements follow the path without turning.
    return _MoveTransformAlongPath(rectTransform.get(), std::move(waypoints), duration, false, useLocalSpace);
}

Routine CoroutineUtilities::_ScaleRectTransformToTargetScale(Ref<RectTransform> rectTransform, Vector3 targetScale,
                                                             float duration) {
    return _ScaleTransformToTargetScale(rectTransform.get(), targetScale, duration);
}

Routine CoroutineUtilities::_MoveRectTransformAlongBezierCurve(Ref<RectTransform> rectTransform,
                                                               std::vector<Vector3> points, float duration,
                                                               float curveHeight, bool useLocalSpace) {
    return _MoveTransformAlongBezierCurve(rectTransform.get(), std::move(points), duration, curveHeight, useLocalSpace);
}

Routine CoroutineUtilities::_PingPongTransformScale(Ref<Transform> transform, Vector3 minScale, Vector3 maxScale,
                                                    float duration) {
    float elapsed = 0.0f;
    // No condition ends this loop; it stops when the object is destroyed or the handle is killed.
    for (;;) {
        Transform* t = transform.get();
        if (!t) co_return;
        // Time is added before the write, unlike in the transitions above, so the first scale
        // shown is already one frame into the wave. With a duration of zero or less WaveFactor
        // stays at 1 and the object is held at maxScale.
        elapsed += Time::deltaTime();
        t->setLocalScale(Vector3::Lerp(minScale, maxScale, WaveFactor(elapsed, duration)));
        co_await NextFrame();
    }
}

Routine CoroutineUtilities::_PingPongOnceTransformScale(Ref<Transform> transform, Vector3 minScale, Vector3 maxScale,
                                                        float duration) {
    float elapsed = 0.0f;
    // The test sees the time before this frame's share is added, so the last write can lie just
    // past the peak. With duration 1 and frames of 0.4 the factors are 0.4, 0.8 and, at 1.2, 0.8
    // again; shorter frames end closer to maxScale. A duration of 0 still makes one pass and
    // writes maxScale, while a negative one writes nothing.
    while (elapsed <= duration) {
        Transform* t = transform.get();
        if (!t) co_return;
        elapsed += Time::deltaTime();
        t->setLocalScale(Vector3::Lerp(minScale, maxScale, WaveFactor(elapsed, duration)));
        co_await NextFrame();
    }
}

// Copies instead of blending, so no start value is kept and a moving target is followed frame by
// frame until the time is up.
Routine CoroutineUtilities::_AlignTransformWithTarget(Ref<Transform> sourceTransform, Ref<Transform> targetTransform,
                                                      float duration, bool useLocalSpace, bool alignPosition,
                                                      bool alignRotation, bool alignScale) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        Transform* source = sourceTransform.get();
        Transform* target = targetTransform.get();
        // Either object may be destroyed during a wait, and losing one is enough to end the
        // routine.
        if (!source || !target) co_return;
        // Both sides use the same space. With useLocalSpace the numbers are relative to each
        // object's own parent, so the two coincide in the world only if their parents' transforms
        // match.
        if (alignPosition) WritePosition(*source, ReadPosition(*target, useLocalSpace), useLocalSpace);
        if (alignRotation) WriteRotation(*source, ReadRotation(*target, useLocalSpace), useLocalSpace);
        if (alignScale) source->setLocalScale(target->localScale());
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
}

Routine CoroutineUtilities::_DelayedAction(std::function<void()> action, float delay) {
    co_await engine::WaitForSeconds(delay);
    // Calling an empty std::function would throw, hence the test. No Ref is held here, so the
    // action runs even if an object it deals with has been destroyed; the action must check that
    // itself.
    if (action) action();
}

Routine CoroutineUtilities::_ChangeBlendShapeKey(Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer,
                                                 int blendShapeIndex, float targetWeight, float duration) {
    if (!skinnedMeshRenderer) co_return;
    // Starting from the current weight rather than 0 lets a new change carry on from wherever an
    // earlier one was stopped.
    const float start = skinnedMeshRenderer->GetBlendShapeWeight(blendShapeIndex);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        engine::SkinnedMeshRenderer* r = skinnedMeshRenderer.get();
        if (!r) co_return;
        r->SetBlendShapeWeight(blendShapeIndex, engine::Mathf::Lerp(start, targetWeight, elapsed / duration));
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    // Sets the exact weight after the last blend, and is the only write when duration is zero or
    // less.
    if (engine::SkinnedMeshRenderer* r = skinnedMeshRenderer.get()) r->SetBlendShapeWeight(blendShapeIndex, targetWeight);
}

}  // namespace game
