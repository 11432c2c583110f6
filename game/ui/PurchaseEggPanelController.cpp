#include "game/ui/PurchaseEggPanelController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/pets/PetManager.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/HapticsManager.h"
#include "game/ui/PriceTag.h"
#include "game/ui/MenuManager.h"

namespace game {


void PurchaseEggPanelController::SetCanPurchase(bool can) {
    canPurchase_ = can;
    if (engine::ui::Button* b = purchaseButton_.get()) b->setInteractable(can);
}

void PurchaseEggPanelController::ShowPopUp(std::string_view title, std::string_view description,
                                           engine::ui::SpritePtr iconSprite, float price, PetTier petTier) {
    if (engine::ui::Text* t = titleTMP_.get()) t->setText(title);
    if (engine::ui::Text* t = descriptionTMP_.get()) t->setText(description);
    currentPetTier_ = petTier;
    currentPrice_ = price;
    if (engine::ui::Text* t = buttonTMP_.get()) t->setText(PriceTag::CoinLabel(price));
    SetCanPurchase(PriceTag::Covers(price));
    if (engine::ui::Image* icon = iconImg_.get()) {
        if (iconSprite) icon->setSprite(iconSprite);
        icon->gameObject()->SetActive(iconSprite != nullptr);
    }
    gameObject()->SetActive(true);
    StartCoroutine(UpdateUIState());
}

engine::Routine PurchaseEggPanelController::UpdateUIState() {
    while (gameObject()->activeInHierarchy()) {
        if (!canPurchase_) SetCanPurchase(PriceTag::Covers(currentPrice_));
        co_await engine::NextFrame();
    }
}

void PurchaseEggPanelController::OnPurchaseButtonCallback() {
    if (!canPurchase_) return;
    // Cleared before spending: a second tap in the same frame buys nothing.
    SetCanPurchase(false);
    MoneyManager* money = MoneyManager::instance();
    if (!money || !money->HasBalance(currentPrice_)) return;  // the balance fell since it was drawn
    money->AddMoney(-currentPrice_);
    HapticsManager::PlayEvent(SoundEvent::Purchase);
    DeactivatePopUp();
    if (PetManager* pets = PetManager::instance()) pets->HatchPurchasedEgg(currentPetTier_, true);
}

void PurchaseEggPanelController::DeactivatePopUp() {
    MenuManager::SetFullScreenUIState(this, false);
    gameObject()->SetActive(false);
}

bool PurchaseEggPanelController::IsPopUpActive() const { return gameObject()->activeSelf(); }

}  // namespace game
