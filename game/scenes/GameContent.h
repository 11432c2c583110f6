// GameContent: the designers' data of the game scene, read and checked once at start by every
// feature's load step and kept for each build of the scene.
#pragma once
#include "game/content/ContentDefs.h"

namespace game {

struct GameContent {
    // What the load steps kept (empty, that is the code's defaults, before anything was loaded).
    static ContentDefs& defs();
};

}  // namespace game
