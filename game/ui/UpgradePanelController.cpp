/*
 * Everything shown comes from the current model and the balance: ShowPopUp stores the model,
 * UpdateUI works out the labels and the button, and a purchase goes through MoneyManager and
 * UpgradesManager before drawing again. SetCanPurchase is the one place that writes canPurchase_,
 * which keeps the flag and the button in step.
 */
#include "game/ui/UpgradePanelController.h"

#include "game/ui/TextCase.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/HapticsManager.h"
#include "game/progress/UpgradesManager.h"
#include "game/ui/widgets/LayoutReader.h"

namespace game {

void UpgradePanelController::SetCanPurchase(bool can) {
    canPurchase_ = can;
    if (engine::ui::Button* b = purchaseButton_.get()) b->setInteractable(can);
}

void UpgradePanelController::ShowPopUp(std::shared_ptr<UpgradeModel> upgradeModel) {
    currentUpgradeModel_ = std::move(upgradeModel);
    UpdateUI();
    // With a null model the former icon and title stay and the panel still opens, but UpdateUI has
    // already disabled buying.
    if (currentUpgradeModel_) {
        if (engine::ui::Image* icon = iconImg_.get())
            if (auto sprite = LayoutReader::FindSprite(currentUpgradeModel_->upgradeUIModel.upgradeIcon))
                icon->setSprite(sprite);
        if (engine::ui::Text* t = titleTMP_.get()) t->setText(Upper(currentUpgradeModel_->upgradeUIModel.upgradeName));
    }
    gameObject()->SetActive(true);
}

void UpgradePanelController::UpdateUI() {
    const UpgradeModel* m = currentUpgradeModel_.get();
    const MoneyManager* money = MoneyManager::instance();
    if (!m || !money) {
        SetCanPurchase(false);
        return;
    }
    const float price = m->GetCurrentUpgradePrice();
    // Built by appending: "+" + string trips a false -Wrestrict in g++ 12 at -O2.
    std::string text(1, '+');
    text += money->FormatEveryThirdPower(m->GetCurrentSpeed(), "N0");
    text += '%';
    if (engine::ui::Text* t = descriptionTMP_.get()) t->setText(text);
    // The buffer is used again for the button; assign drops the description's text first.
    text.assign(1, '+');
    text += std::to_string(m->GetSpeedIncrementStepPowered());
    text += "% ";
    text += m->upgradeUIModel.upgradeName;
    text += "\n<sprite=0> ";
    MoneyManager::AppendMoney(text, price, engine::Culture::Current());
    if (engine::ui::Text* t = buttonTMP_.get()) t->setText(text);
    SetCanPurchase(money->HasBalance(price));
}

void UpgradePanelController::OnPurchaseButtonCallback() {
    if (!canPurchase_ || !currentUpgradeModel_) return;
    // Cleared before any money moves, so a further press arriving during the purchase is turned
    // away by the test above.
    SetCanPurchase(false);
    MoneyManager* money = MoneyManager::instance();
    // Taken before DidUpgrade, because the price depends on the level; the same figure is both
    // checked and spent.
    const float price = currentUpgradeModel_->GetCurrentUpgradePrice();
    if (money && money->HasBalance(price)) {
        money->AddMoney(-price);
        HapticsManager::PlayEvent(SoundEvent::Purchase);
        if (UpgradesManager* upgrades = UpgradesManager::instance())
            upgrades->DidUpgrade(currentUpgradeModel_->upgradeType, currentUpgradeModel_->upgradableItemID);
    }
    // Runs after a failed check too, and enables the button again if the balance covers the price
    // now due.
    UpdateUI();
}

void UpgradePanelController::DeactivatePopUp() { gameObject()->SetActive(false); }

bool UpgradePanelController::IsPopUpActive() const { return gameObject()->activeSelf(); }

}  // namespace game
