// The four full-screen panels that follow the game state (MenuManager::TogglePanel).
#pragma once
#include <cstdint>

namespace game {

enum class PanelType : int32_t { Menu = 0, GamePlay = 1, GameOver = 2, GameFinished = 3 };

const char* ToString(PanelType type);

}  // namespace game
