// AnimalKit: builds a pet's body from its look (AnimalLookDef) out of MeshFactory's animal parts, as a
// small hierarchy the pet animator moves. The animal faces +z and stands on the root's origin.
//
//   root (name)            Animator running GameAnimators::Pet(), the head's blink wired to it
//     Rig                  scaled by look.size
//       Body               the body (non-uniformly scaled per shape); children "Belly", "Spots",
//                          "Glow" (the rim glow shell) live in the body's unit frame
//       Head               "Muzzle" (belly colour), "Ear.L", "Ear.R", "Horn", "Crown", "Halo",
//                          "HeadGlow"
//       Leg.FL Leg.FR Leg.BL Leg.BR, Tail, Wings.L, Wings.R, "Aura" (ground glow), "Sparkles"
// Ears, legs and the tail are bones whose child "Shape" is drawn.
//
// Parts exist only when the look has them (no "Crown" without the crown extra). Every mesh and
// material is shared by all animals and colours are per-renderer tints; the round parts (body,
// belly, muzzle, nose, legs, most ears and tails) are one sphere scaled, so they draw in one batch.
// Six pets of six different looks take about fifteen instanced batches, whatever the pack's size.
#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/art/AnimalLookContent.h"

namespace game {

class AnimalKit {
public:
    // Add the CharacterAnimationController (Speed Float, Moving Bool, Attack Trigger) to the returned
    // root: it drives the root's Animator. `animate` false leaves the Animator out (a still model).
    static engine::GameObject* Build(const AnimalLookDef& look, engine::Transform* parent = nullptr,
                                     std::string_view name = "Animal", bool animate = true);
    // Height of the animal's highest part above its feet (head, ears, crown or halo), in world units
    // before any scale of the root: for labels over it and for framing it.
    static float Height(const AnimalLookDef& look);
    // The grandeur of a look's glow: 0 without "glow", else 1 plus one for wings or a horn and one
    // more for a crown or a halo (brighter rim, aura and sparkles as it grows).
    static int GlowLevel(const AnimalLookDef& look);
};

}  // namespace game
