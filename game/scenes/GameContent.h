// GameContent: the designers' data of the game, read and checked once at start by every feature's
// load step (FeatureList) and kept for each build of the game scene.
//
//   ContentProblems problems = GameContent::Load(contentDir);   // before any scene
//   if (!problems.empty()) { print problems.lines(); exit 3; }
#pragma once
#include <string_view>

#include "game/content/ContentDefs.h"
#include "game/content/ContentProblems.h"

namespace game {

struct GameContent {
    // Reads every feature's content file in `dir` (each file once), runs the load steps, then names
    // every key that no step read. Returns every problem of every file, grouped by file; the Defs
    // read are kept either way (the code's defaults where something was wrong).
    static ContentProblems Load(std::string_view dir);
    // What the load steps kept (the code's defaults before anything was loaded).
    static ContentDefs& defs();
    // Whether Load has run (a game scene built without it loads the content folder first).
    static bool loaded();
};

}  // namespace game
