// InterfaceBuilder: the game scene's interface — one canvas with the four state panels (menu, game
// play, game over, finished), the game-play HUD (money and earnings labels, pet storage button,
// joystick) and the generic pop-up, each built from its layout in content/ui/ and bound to
// MenuManager, PopUpPanelController and the buttons' actions by element name.
#pragma once
#include <string_view>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/LayoutReader.h"

namespace engine {
class FloatingJoystick;
}

namespace game {

class PopUpPanelController;

struct InterfaceHandles {
    engine::ui::Canvas* canvas = nullptr;
    engine::GameObject* menuPanel = nullptr;
    engine::GameObject* gamePlayPanel = nullptr;
    engine::GameObject* gameOverPanel = nullptr;
    engine::GameObject* gameFinishedPanel = nullptr;
    engine::GameObject* petControlButton = nullptr;
    engine::FloatingJoystick* joystick = nullptr;
    PopUpPanelController* popUp = nullptr;
    engine::ui::Text* moneyLabel = nullptr;
    engine::ui::Text* earningsLabel = nullptr;
    engine::ui::Text* petsUnlockedLabel = nullptr;
    engine::ui::Text* countDownText = nullptr;
};

struct InterfaceBuilder {
    // Builds the canvas and its screens (content/ui/hud, menu, gameover, finished, popup) and wires
    // them into the scene's MenuManager. A screen whose layout is broken is reported and left out
    // (its handle stays null); the rest still works.
    static InterfaceHandles Build();
    // What Build binds to in the screen's layout ("hud", "menu", ...), for the start's content check.
    static LayoutNeeds Needs(std::string_view screen);
};

}  // namespace game
