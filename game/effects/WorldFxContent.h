// WorldFxContent: the designer values of the small world behaviours (content/worldfx.json) — the
// health bars over struck crystals, and how eggs and shop emblems spin and bob.
#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"

namespace game {

class ContentNode;

struct SpinBobDef {
    float spinSpeed = 0.0f;  // degrees per second about the object's own up axis; 0: no spin
    float bobHeight = 0.0f;  // world units; 0: no bob
    float bobPeriod = 1.0f;  // factor on game time inside the sine
};

struct WorldFxDef {
    int32_t healthBarPool = 6;       // bars made at start
    float healthBarHeight = 2.4f;    // above the crystal's foot, world units
    std::string levelText = "Level {0}";
    engine::Gradient healthBarGradient;  // fill colour from empty (0) to full (1)
    SpinBobDef eggs;                 // every egg (scattered and on the platform; only the platform's bobs)
    SpinBobDef shopEmblems;          // the egg or gem floating over a shop zone
};

struct WorldFxContent {
    static constexpr size_t kMaxGradientKeys = 8;
    static WorldFxDef Read(const ContentNode& file);
};

}  // namespace game
