/*
 * Shows the price of a slot and carries out the purchase. ShowPopUp stores the price and sets the
 * button once from the balance, and no later polling updates it. OnPurchaseButtonCallback checks
 * the balance again, takes the money, tells the pet screen and closes the pop-up.
 */
#include "game/ui/PurchaseSlotPanelController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/HapticsManager.h"
#include "game/ui/PriceTag.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PetCanvasController.h"

namespace game {

void PurchaseSlotPanelController::SetCanPurchase(bool can) {
    canPurchase_ = can;
    if (engine::ui::Button* b = purchaseButton_.get()) b->setInteractable(can);
}

void PurchaseSlotPanelController::ShowPopUp(std::string_view title, std::string_view description,
                                            engine::ui::SpritePtr iconSprite, float price) {
    if (engine::ui::Text* t = titleTMP_.get()) t->setText(title);
    if (engine::ui::Text* t = descriptionTMP_.get()) t->setText(description);
    currentPrice_ = price;
    if (engine::ui::Text* t = buttonTMP_.get()) t->setText(PriceTag::CoinLabel(price));
    SetCanPurchase(PriceTag::Covers(price));
    if (engine::ui::Image* icon = iconImg_.get(); icon && iconSprite) {
        icon->setSprite(iconSprite);
        icon->gameObject()->SetActive(true);
    }
    gameObject()->SetActive(true);
    // Pairs with the false sent by DeactivatePopUp, so closing has to go through that method and
    // not just hide the object.
    MenuManager::SetFullScreenUIState(this, true);
}

void PurchaseSlotPanelController::OnPurchaseButtonCallback() {
    if (!canPurchase_) return;
    // Cleared before spending: a second tap in the same frame buys nothing.
    SetCanPurchase(false);
    MoneyManager* money = MoneyManager::instance();
    // The panel stays open with its button off after this return, and only another ShowPopUp can
    // turn the button on again.
    if (!money || !money->HasBalance(currentPrice_)) return;  // the balance fell since the pop-up was shown
    money->AddMoney(-currentPrice_);
    HapticsManager::PlayEvent(SoundEvent::Purchase);
    // The pop-up closes after this call, so one shown again from inside EquipSlotUnlocked would be
    // hidden at once.
    if (PetCanvasController* screen = PetCanvasController::instance()) screen->EquipSlotUnlocked();
    DeactivatePopUp();
}

void PurchaseSlotPanelController::DeactivatePopUp() {
    MenuManager::SetFullScreenUIState(this, false);
    gameObject()->SetActive(false);
}

bool PurchaseSlotPanelController::IsPopUpActive() const { return gameObject()->activeSelf(); }

}  // namespace game
