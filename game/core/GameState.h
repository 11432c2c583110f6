// The game's state machine values (owned by GameManager). Stored as 32-bit values: the numbers must
// not change.
#pragma once
#include <cstdint>

#include "game/core/EnumNames.h"

namespace game {

enum class GameState : int32_t {
    NotStarted = 0,    // scene loaded, play not begun
    Started = 1,       // play running; movement, camera and tutorial steps act
    GameOver = 2,      // play lost; the game-over panel follows
    GameFinished = 3,  // play won; the finished panel follows
};

template <>
struct EnumTable<GameState> {
    static constexpr std::string_view names[] = {"NotStarted", "Started", "GameOver", "GameFinished"};
};

}  // namespace game
