// Builds the start-up scene: the session manager that starts the services and loads the game scene,
// and the screen shown meanwhile — the game's title and a loading bar that fills over the wait.
#pragma once
#include "engine/core/Scene.h"

namespace game {

class ContentReader;

struct StartupSceneBuilder {
    static constexpr const char* kContentFile = "startup";
    static void Build(engine::Scene& scene);
    // The start-up screen on its own canvas, texts and colours from `content` (content/startup.json).
    static void BuildScreen(const ContentReader& content, float transitionSeconds);
};

}  // namespace game
