// InterfaceBuilder: the game scene's interface — one canvas with the four state panels (menu, game
// play, game over, finished), the game-play HUD (money and earnings labels, pet storage button,
// joystick) and the generic pop-up — wired into MenuManager.
#pragma once
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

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
    engine::ui::Text* countDownText = nullptr;
};

struct InterfaceBuilder {
    // Helpers shared by every screen built in code (consistent looks).
    static engine::ui::Text* Label(engine::Transform* parent, const char* name, std::string_view text, float size,
                                   engine::Color color, engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter);
    // A candy button with a label; `name` is what the automation's `tap` command finds.
    static engine::GameObject* Button(engine::Transform* parent, const char* name, std::string_view label,
                                      engine::Color face, engine::Vector2 size);
    static InterfaceHandles Build();
};

}  // namespace game
