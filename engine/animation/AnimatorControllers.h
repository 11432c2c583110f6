// AnimatorControllers: the ready-made procedural controllers of the game's animated things. Each
// call builds a new controller; build one per kind at start and share it between all its animators.
//
//   Character   parameters Speed (Float, 0 standing .. 1 walking), Moving (Bool), Attack (Trigger).
//               Layer "Base": "Locomotion" blends idle breathing into walk bobbing by Speed;
//               "Attack" is a wind-up and lunge that returns to Locomotion.
//               Bones (children of the animator's object, found by name at any depth):
//               "Body", "Head", "EarL", "EarR", "LegFL", "LegFR", "LegBL", "LegBR", "Tail" —
//               the animal body kit's parts; missing parts are skipped.
//               Blend shape channel 0 "Blink" (wire it to the head's blend shape with
//               Animator::SetBlendShapeSink); the character blinks every few seconds.
//   HintBubble  Bool "In": pops the object's own scale in (with overshoot) and out; hidden at rest.
//   Switch      Bool "On": slides the child "Handle" between -travel/2 and +travel/2 along x.
//   Crystal     Trigger "Hit": a short squash of the object's own scale; re-hits restart it.
//   CashIcon    Trigger "Animate": a scale punch of the object's own scale; re-triggers restart it.
//   Egg         Trigger "Hatch": a growing wobble, then a crack (swell and vanish) that raises the
//               state event "HatchEnd" once at its end; the egg then stays hidden until hatched again.
//               With autoPlay the hatch plays each time the animator is enabled.
//
// Generic builders for other small interface pieces (all act on the object's own scale):
//   PopOnBool(name)            pop in while the Bool is set, out when cleared (HintBubble is "In")
//   PopOnInteger(name, above)  pop in while the Int is greater than `above`, out otherwise
//   PunchOnTrigger(name, ...)  a scale punch per trigger (CashIcon is "Animate")
//   PulseWhileBool(name, ...)  a gentle breathing pulse while the Bool is set (e.g. a live button)
// State and event names are those in quotes above; pop states are "Hidden", "PopIn", "Shown",
// "PopOut", punch states "Idle" and "Punch", pulse states "Still" and "Pulse".
#pragma once
#include "engine/animation/AnimatorController.h"

namespace engine {

class AnimatorControllers {
public:
    static constexpr const char* kHatchEndEvent = "HatchEnd";

    static AnimatorControllerPtr Character();
    static AnimatorControllerPtr HintBubble();
    // `travel` in the handle's local units (canvas pixels for an interface switch).
    static AnimatorControllerPtr Switch(float travel = 60.0f);
    static AnimatorControllerPtr Crystal();
    static AnimatorControllerPtr CashIcon();
    static AnimatorControllerPtr Egg(bool autoPlay = true);

    static AnimatorControllerPtr PopOnBool(const char* parameter);
    static AnimatorControllerPtr PopOnInteger(const char* parameter, int32_t shownAbove = 0);
    static AnimatorControllerPtr PunchOnTrigger(const char* parameter, float amount = 0.3f, float duration = 0.25f);
    static AnimatorControllerPtr PulseWhileBool(const char* parameter, float amount = 0.06f, float period = 0.8f);
};

}  // namespace engine
