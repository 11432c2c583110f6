// CoroutineUtilities: starts time-based transitions ("tweens") of an object's position, orientation
// or scale, of a UI element's transform, of a blend-shape weight, or a delayed call. Each operation
// starts one routine on this manager and returns its handle; kill the handle to stop it early (the
// property keeps the value of the last frame).
//
// Shape of a transition: the first step reads the start value (elapsed = 0) and shows it; each frame
// sets the blend for elapsed / duration (clamped, no easing), then adds the frame's game time; the
// first step that finds elapsed >= duration snaps exactly to the target and ends. duration <= 0 snaps
// at once. Game time follows Time::timeScale. A routine whose object is destroyed ends at its next
// step without touching it. Two routines on the same property fight; the later one each frame wins.
// Lists are copied when the routine starts.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class SkinnedMeshRenderer;
}
namespace engine::ui {
class RectTransform;
}

namespace game {

class CoroutineUtilities : public MonoSingleton<CoroutineUtilities> {
public:
    static constexpr const char* kClassName = "CoroutineUtilities";

    void Init() override;

    // Position, in the parent's space when useLocalSpace, else in world space.
    engine::RoutineHandle MoveTransformToTargetPosition(engine::Transform* transform, engine::Vector3 targetPosition,
                                                        float duration, bool useLocalSpace);
    // Orientation, spherical blend.
    engine::RoutineHandle RotateTransformToTargetRotation(engine::Transform* transform, engine::Quaternion targetRotation,
                                                          float duration, bool useLocalSpace);
    // Scale relative to the parent.
    engine::RoutineHandle ScaleTransformToTargetScale(engine::Transform* transform, engine::Vector3 targetScale,
                                                      float duration);
    // Through the waypoints, each segment getting duration / (n - 1) whatever its length; with
    // lookAtTheTarget the object faces the segment's end (world up). Needs at least 2 waypoints.
    engine::RoutineHandle MoveTransformAlongPath(engine::Transform* rectTransform, std::vector<engine::Vector3> waypoints,
                                                 float duration, bool lookAtTheTarget, bool useLocalSpace);
    // Cubic Bezier through points 0..3 (later points are ignored) with an arc lift of curveHeight.
    engine::RoutineHandle MoveTransformAlongBezierCurve(engine::Transform* transform, std::vector<engine::Vector3> points,
                                                        float duration, float curveHeight, bool useLocalSpace);
    // Local scale on a triangle wave: min -> max over `duration`, back over the next, forever.
    engine::RoutineHandle PingPongTransformScale(engine::Transform* transform, engine::Vector3 minScale,
                                                 engine::Vector3 maxScale, float duration);
    // The rising half of that wave, once; ends near maxScale without a final snap.
    engine::RoutineHandle PingPonOnceTransformScale(engine::Transform* transform, engine::Vector3 minScale,
                                                    engine::Vector3 maxScale, float duration);

    // The same transitions for an interface element. They move the element's transform in the same
    // spaces as above (the anchored position follows), not its place within the parent rectangle.
    engine::RoutineHandle MoveRectTransformToTargetPosition(engine::ui::RectTransform* rectTransform,
                                                            engine::Vector3 targetPosition, float duration,
                                                            bool useLocalSpace);
    engine::RoutineHandle RotateRectTransformToTargetRotation(engine::ui::RectTransform* rectTransform,
                                                              engine::Quaternion targetRotation, float duration,
                                                              bool useLocalSpace);
    // Like MoveTransformAlongPath, without turning.
    engine::RoutineHandle MoveRectTransformAlongPath(engine::ui::RectTransform* rectTransform,
                                                     std::vector<engine::Vector3> waypoints, float duration,
                                                     bool useLocalSpace);
    engine::RoutineHandle ScaleRectTransformToTargetScale(engine::ui::RectTransform* rectTransform,
                                                          engine::Vector3 targetScale, float duration);
    engine::RoutineHandle MoveRectTransformAlongBezierCurve(engine::ui::RectTransform* rectTransform,
                                                            std::vector<engine::Vector3> points, float duration,
                                                            float curveHeight, bool useLocalSpace);

    // Each frame for `duration` copies the target's current values onto the source, as flagged
    // (scale always local). Ends without a further copy; duration <= 0 copies nothing.
    engine::RoutineHandle AlignTransformWithTarget(engine::Transform* sourceTransform, engine::Transform* targetTransform,
                                                   float duration, bool useLocalSpace, bool alignPosition,
                                                   bool alignRotation, bool alignScale);
    // Calls `action` (when set) after `delay` seconds of game time.
    engine::RoutineHandle DelayedAction(std::function<void()> action, float delay);
    // Blend shape weight (0..100) from its value at start to targetWeight, linearly.
    engine::RoutineHandle ChangeBlendShapeKey(engine::SkinnedMeshRenderer* skinnedMeshRenderer, int blendShapeIndex,
                                              float targetWeight, float duration);

private:
    static engine::Routine _MoveTransformToTargetPosition(engine::Ref<engine::Transform> transform,
                                                          engine::Vector3 targetPosition, float duration,
                                                          bool useLocalSpace);
    static engine::Routine _RotateTransformToTargetRotation(engine::Ref<engine::Transform> transform,
                                                            engine::Quaternion targetRotation, float duration,
                                                            bool useLocalSpace);
    static engine::Routine _ScaleTransformToTargetScale(engine::Ref<engine::Transform> transform,
                                                        engine::Vector3 targetScale, float duration);
    static engine::Routine _MoveTransformAlongPath(engine::Ref<engine::Transform> rectTransform,
                                                   std::vector<engine::Vector3> waypoints, float duration,
                                                   bool lookAtTheTarget, bool useLocalSpace);
    static engine::Routine _MoveTransformAlongBezierCurve(engine::Ref<engine::Transform> transform,
                                                          std::vector<engine::Vector3> points, float duration,
                                                          float curveHeight, bool useLocalSpace);
    static engine::Routine _PingPongTransformScale(engine::Ref<engine::Transform> transform, engine::Vector3 minScale,
                                                   engine::Vector3 maxScale, float duration);
    static engine::Routine _PingPongOnceTransformScale(engine::Ref<engine::Transform> transform,
                                                       engine::Vector3 minScale, engine::Vector3 maxScale,
                                                       float duration);
    static engine::Routine _MoveRectTransformToTargetPosition(engine::Ref<engine::ui::RectTransform> rectTransform,
                                                              engine::Vector3 targetPosition, float duration,
                                                              bool useLocalSpace);
    static engine::Routine _RotateRectTransformToTargetRotation(engine::Ref<engine::ui::RectTransform> rectTransform,
                                                                engine::Quaternion targetRotation, float duration,
                                                                bool useLocalSpace);
    static engine::Routine _MoveRectTransformAlongPath(engine::Ref<engine::ui::RectTransform> rectTransform,
                                                       std::vector<engine::Vector3> waypoints, float duration,
                                                       bool useLocalSpace);
    static engine::Routine _ScaleRectTransformToTargetScale(engine::Ref<engine::ui::RectTransform> rectTransform,
                                                            engine::Vector3 targetScale, float duration);
    static engine::Routine _MoveRectTransformAlongBezierCurve(engine::Ref<engine::ui::RectTransform> rectTransform,
                                                              std::vector<engine::Vector3> points, float duration,
                                                              float curveHeight, bool useLocalSpace);
    static engine::Routine _AlignTransformWithTarget(engine::Ref<engine::Transform> sourceTransform,
                                                     engine::Ref<engine::Transform> targetTransform, float duration,
                                                     bool useLocalSpace, bool alignPosition, bool alignRotation,
                                                     bool alignScale);
    static engine::Routine _DelayedAction(std::function<void()> action, float delay);
    static engine::Routine _ChangeBlendShapeKey(engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer,
                                                int blendShapeIndex, float targetWeight, float duration);
};

}  // namespace game
