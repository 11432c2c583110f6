// HatchingEgg: the 3D egg of a pet tier that wobbles, cracks and bursts open — the hatching of the
// pet reveal. Build it once on the reveal's stage, colour it for each reveal with SetTier, and show
// it: every time its object is switched on the hatch plays from the start and raises the animator
// state event kEndEvent ("HatchEnd") once, as the shell bursts, after kDuration seconds.
//
//   GameObject* egg = HatchingEgg::Build(tier, stage, "HatchingEgg");
//   auto* relay = egg->AddComponent<EggHatchedAnimEvent>();
//   egg->GetComponent<engine::Animator>()->onStateEvent.Add(relay, [relay](const engine::AnimatorEvent& e) {
//       if (e.name == HatchingEgg::kEndEvent) relay->OnAnimationTransitionEnded();
//   });
//   HatchingEgg::SetTier(egg, static_cast<int>(kind->petTier));  // before each reveal shows it
//
// The egg stands on its object's origin, about 0.9 units tall at scale 1 (scale the object to frame
// it); its parts are "Shell" (with "Top", "Bottom", "Cracks"), "Flash" and "Rays". The animator runs
// on scaled time; set its updateMode to UnscaledTime for a stage that plays while the game is paused.
// Trigger "Hatch" replays the hatch without switching the object off and on.
#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/art/GameAnimators.h"

namespace game {

class HatchingEgg {
public:
    static constexpr const char* kEndEvent = GameAnimators::kHatchEndEvent;
    // Wobble 1.3 s, crack 0.45 s, burst 0.5 s; the end event comes at the end of the burst.
    static constexpr float kDuration = 2.25f;

    // `tier` 0 Common .. 3 Legendary (others clamp); higher tiers glow and sparkle.
    static engine::GameObject* Build(int tier, engine::Transform* parent = nullptr, std::string_view name = "HatchingEgg");
    // Recolours an egg made by Build for another tier (nothing for other objects).
    static void SetTier(engine::GameObject* egg, int tier);
};

}  // namespace game
