/*
 * Maps each value of the two enumerations to a string literal through a switch, so the returned
 * pointer stays valid for the whole run and is never freed; a number outside the listed values
 * yields "Unknown".
 */
#include "game/core/GameState.h"
#include "game/core/PanelType.h"

namespace game {

const char* ToString(GameState state) {
    switch (state) {
        case GameState::NotStarted: return "NotStarted";
        case GameState::Started: return "Started";
        case GameState::GameOver: return "GameOver";
        case GameState::GameFinished: return "GameFinished";
    }
    return "Unknown";
}

const char* ToString(PanelType type) {
    switch (type) {
        case PanelType::Menu: return "Menu";
        case PanelType::GamePlay: return "GamePlay";
        case PanelType::GameOver: return "GameOver";
        case PanelType::GameFinished: return "GameFinished";
    }
    return "Unknown";
}

}  // namespace game
