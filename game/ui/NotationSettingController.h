// NotationSettingController: the settings panel's "Short numbers" switch. On (the default) money
// labels read 1.2k, 3.45M; off, they write the whole amount with group separators. The choice is
// kept in the preferences under KEY_MONEY_NOTATION (int: 0 short, 1 full) and handed to
// MoneyManager::SetNotation.
//
//   LoadNotation();                                   // at start, before any money label is drawn
//   switch->AddComponent<NotationSettingController>()->Bind(switchRow);   // wires the switch's press
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/SettingModel.h"
#include "game/ui/SwitchButtonController.h"

namespace game {

class NotationSettingController : public engine::Component {
public:
    static constexpr const char* KEY_MONEY_NOTATION = "key_money_notation";

    // Reads the stored choice (absent or damaged: short, with a warning for damage) and applies it.
    static MoneyNotation LoadNotation();
    // Stores and applies a choice.
    static void StoreNotation(MoneyNotation notation);

    // The switch row that shows the choice (its animator's "On"); the switch button's press flips it.
    void Bind(SwitchButtonController* row);
    // The switch's press.
    void OnSwitchToggled();

    void OnEnable() override;

private:
    void ShowOnSwitch();

    engine::Ref<SwitchButtonController> row_;
    std::shared_ptr<SettingModel> model_ = std::make_shared<SettingModel>();
};

}  // namespace game
