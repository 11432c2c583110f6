// GameAnimators: the procedural controllers of the game's own animated things. Each call builds a
// new controller; build one per kind at start and share it between all its animators.
//
//   Character   parameters Speed (Float, 0 standing .. 1 walking), Moving (Bool), Attack (Trigger).
//               Layer "Base": "Locomotion" blends idle breathing into walk bobbing by Speed;
//               "Attack" is a wind-up and lunge that returns to Locomotion.
//               Bones (children of the animator's object, found by name at any depth):
//               "Body", "Head", "EarL", "EarR", "LegFL", "LegFR", "LegBL", "LegBR", "Tail" —
//               the animal body kit's parts; missing parts are skipped.
//               Blend shape channel 0 "Blink" (wire it to the head's blend shape with
//               Animator::SetBlendShapeSink); the character blinks every few seconds.
//   Pet         The animal kit's pets (AnimalKit). Parameters Speed (Float, 0 standing .. 1 walking),
//               Moving (Bool), Attack (Trigger). "Locomotion" blends idle life (breathing, blinking,
//               ear twitches, a wagging tail, slow wing beats) into a bouncing walk by Speed;
//               "Attack" is a 0.36 s headbutt — a short crouch, a lunge that lands at about 0.22 s
//               (inside the pets' 0.4 s strike wait), and the way back. Bones: "Rig", "Body", "Head",
//               "Ear.L", "Ear.R", "Leg.FL", "Leg.FR", "Leg.BL", "Leg.BR", "Tail", "Wings.L",
//               "Wings.R", "Halo", "Sparkles", "Aura"; blend shape 0 "Blink".
//   Crystal     Trigger "Hit": a short squash of the object's own scale; re-hits restart it.
//   CashIcon    Trigger "Animate": a scale punch of the object's own scale; re-triggers restart it.
//   Egg         Trigger "Hatch": a growing wobble, then a crack (swell and vanish) that raises the
//               state event "HatchEnd" once at its end; the egg then stays hidden until hatched again.
//               With autoPlay the hatch plays each time the animator is enabled.
//   EggHatch    The reveal's 3D egg (HatchingEgg): "Wobble" 1.3 s (growing rocks and hops, cracks
//               showing at the end), "Crack" 0.45 s (the shell strains), "Burst" 0.5 s (the top flies
//               off spinning, the bottom shrinks away, a flash and rays of light) raising "HatchEnd"
//               at its end, then "Hatched" (nothing shown). Plays from "Wobble" whenever the animator
//               is enabled; trigger "Hatch" replays it. Bones "Shell", "Top", "Bottom", "Cracks",
//               "Flash", "Rays", "Glow", "Sparkles".
#pragma once
#include "engine/animation/AnimatorController.h"

namespace game {

class GameAnimators {
public:
    static constexpr const char* kHatchEndEvent = "HatchEnd";

    static engine::AnimatorControllerPtr Character();
    static engine::AnimatorControllerPtr Pet();
    static engine::AnimatorControllerPtr Crystal();
    static engine::AnimatorControllerPtr CashIcon();
    static engine::AnimatorControllerPtr Egg(bool autoPlay = true);
    static engine::AnimatorControllerPtr EggHatch();
};

}  // namespace game
