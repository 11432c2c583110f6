// The four full-screen panels that follow the game state (MenuManager::TogglePanel).
#pragma once
#include <cstdint>

#include "game/core/EnumNames.h"

namespace game {

enum class PanelType : int32_t { Menu = 0, GamePlay = 1, GameOver = 2, GameFinished = 3 };

template <>
struct EnumTable<PanelType> {
    static constexpr std::string_view names[] = {"Menu", "GamePlay", "GameOver", "GameFinished"};
};

}  // namespace game
