// EggPlatformController: a section's timed reward-egg platform. Today only its place in the world
// is used (where the first-run guidance leads the player); the countdown and the free egg it gives
// are the platform's own and not built yet.
#pragma once
#include "engine/core/Component.h"

namespace game {

class EggPlatformController : public engine::Component {};

}  // namespace game
