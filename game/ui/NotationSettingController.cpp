/*
 * Holds the player's choice between short and full money amounts: LoadNotation brings it from the
 * preferences into MoneyManager, and StoreNotation writes it to both. The switch keeps no state of
 * its own, since ShowOnSwitch derives its position from MoneyManager::notation().
 */
#include "game/ui/NotationSettingController.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"

namespace game {

MoneyNotation NotationSettingController::LoadNotation() {
    int32_t stored = 0;
    MoneyNotation notation = MoneyNotation::Short;
    switch (engine::PlayerPrefs::TryGetInt(KEY_MONEY_NOTATION, stored)) {
        case engine::PlayerPrefs::KeyState::Present:
            if (stored == static_cast<int32_t>(MoneyNotation::Full)) notation = MoneyNotation::Full;
            else if (stored != static_cast<int32_t>(MoneyNotation::Short))
                engine::Debug::LogWarning("Money notation: stored value " + std::to_string(stored) + " is not 0 or 1; using short");
            break;
        case engine::PlayerPrefs::KeyState::Absent: break;
        // Unknown alone is no proof of damage, so the warning is given only when the key really
        // exists.
        case engine::PlayerPrefs::KeyState::Unknown:
            if (engine::PlayerPrefs::HasKey(KEY_MONEY_NOTATION))
                engine::Debug::LogWarning("Money notation: the stored value is not a whole number; using short");
            break;
    }
    // Applied on every path, but not written back: a damaged preference stays as it is until
    // StoreNotation replaces it.
    MoneyManager::SetNotation(notation);
    return notation;
}

void NotationSettingController::StoreNotation(MoneyNotation notation) {
    engine::PlayerPrefs::SetInt(KEY_MONEY_NOTATION, static_cast<int32_t>(notation));
    MoneyManager::SetNotation(notation);
}

// A null row clears the reference and wires nothing; otherwise the press is hooked up and the
// switch drawn at once.
void NotationSettingController::Bind(SwitchButtonController* row) {
    row_.reset(row);
    if (!row) return;
    if (auto* button = row->GetComponent<engine::ui::Button>())
        button->onClick.Add(this, [this] { OnSwitchToggled(); });
    ShowOnSwitch();
}

void NotationSettingController::OnSwitchToggled() {
    StoreNotation(MoneyManager::notation() == MoneyNotation::Short ? MoneyNotation::Full : MoneyNotation::Short);
    ShowOnSwitch();
}

void NotationSettingController::OnEnable() { ShowOnSwitch(); }

void NotationSettingController::ShowOnSwitch() {
    // The switch reads "Short numbers": on while the notation is short.
    model_->currentValue = MoneyManager::notation() == MoneyNotation::Short ? 1.0f : 0.0f;
    if (SwitchButtonController* row = row_.get()) row->InitSwitchButton(model_);
}

}  // namespace game
