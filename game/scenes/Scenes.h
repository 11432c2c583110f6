// Registers the game's scenes with the engine: the start-up scene (build index 0) and the game
// scene (build index 1), each built in code from content data.
#pragma once

namespace game {

struct Scenes {
    static constexpr int kStartup = 0;
    static constexpr int kGame = 1;
    static void RegisterAll();
};

}  // namespace game
