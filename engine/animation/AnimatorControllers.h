// AnimatorControllers: ready-made procedural controllers for small interface pieces. Each call
// builds a new controller; build one per kind at start and share it between all its animators.
//
//   HintBubble  Bool "In": pops the object's own scale in (with overshoot) and out; hidden at rest.
//   Switch      Bool "On": slides the child "Handle" between -travel/2 and +travel/2 along x.
//
// Generic builders (all act on the object's own scale):
//   PopOnBool(name)            pop in while the Bool is set, out when cleared (HintBubble is "In")
//   PopOnInteger(name, above)  pop in while the Int is greater than `above`, out otherwise
//   PunchOnTrigger(name, ...)  a scale punch per trigger
//   PulseWhileBool(name, ...)  a gentle breathing pulse while the Bool is set (e.g. a live button)
// Pop states are "Hidden", "PopIn", "Shown", "PopOut", punch states "Idle" and "Punch", pulse states
// "Still" and "Pulse".
#pragma once
#include "engine/animation/AnimatorController.h"

namespace engine {

class AnimatorControllers {
public:
    static AnimatorControllerPtr HintBubble();
    // `travel` in the handle's local units (canvas pixels for an interface switch).
    static AnimatorControllerPtr Switch(float travel = 60.0f);

    static AnimatorControllerPtr PopOnBool(const char* parameter);
    static AnimatorControllerPtr PopOnInteger(const char* parameter, int32_t shownAbove = 0);
    static AnimatorControllerPtr PunchOnTrigger(const char* parameter, float amount = 0.3f, float duration = 0.25f);
    static AnimatorControllerPtr PulseWhileBool(const char* parameter, float amount = 0.06f, float period = 0.8f);
};

}  // namespace engine
