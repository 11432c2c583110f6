// PropClearanceContent: what the world's props keep clear of, gathered from the content of the
// things that stand among them — each section's crystals at their fully grown size (solid), the egg
// platform, the shop pads and the scattered eggs — and the room the player needs to pass.
#pragma once
#include "game/world/WorldBuilder.h"

namespace game {

class ContentDefs;

struct PropClearanceContent {
    // A crystal grows to at most this many times its template (CollectableController).
    static constexpr float kCrystalGrowth = 1.5f;
    static PropClearance From(const ContentDefs& content);
};

}  // namespace game
