/*
 * Fills the egg pop-up and carries out its purchase. ShowPopUp stores the tier and price, sets the
 * button from the balance and starts UpdateUIState, which keeps looking at the balance while the
 * panel is active. OnPurchaseButtonCallback then works from the stored price and tier, not from
 * the labels. canPurchase_ gates the purchase, and it changes only through SetCanPurchase, which
 * sets the button with it.
 */
#include "game/ui/PurchaseEggPanelController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/pets/HatchOdds.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetModel.h"
#include "game/progress/MoneyManager.h"
#include "game/ui/HapticsManager.h"
#include "game/ui/PriceTag.h"
#include "game/ui/MenuManager.h"
#include "game/ui/TierMarks.h"
#include "game/ui/TextCase.h"

namespace game {

void PurchaseEggPanelController::ShowTierAndOdds(PetTier tier) {
    if (engine::ui::Text* t = tierNameTMP_.get()) {
        std::string text(TierMarks::Stars(tier));
        text += ' ';
        text += Upper(EnumNames<PetTier>::Name(tier));
        text += " EGG";
        t->setText(text);
        if (const MenuManager* menu = MenuManager::instance()) t->setColor(menu->GetRarityUIConfig(tier).textColor);
    }
    engine::ui::Text* left = oddsLeftTMP_.get();
    engine::ui::Text* right = oddsRightTMP_.get();
    if (!left && !right) return;
    const PetManager* pets = PetManager::instance();
    // Without a pet manager the list is empty, so the loop is skipped and both columns are
    // cleared.
    const std::vector<HatchOdd> odds = pets ? HatchOdds::ForTier(*pets, tier) : std::vector<HatchOdd>{};
    // Without a right column every kind goes on the left.
    const size_t split = right ? (odds.size() + 1) / 2 : odds.size();
    // With two columns the left one takes the extra kind: 5 entries give a split of 3, so indexes
    // 0 to 2 go left and 3 to 4 go right.
    std::string columns[2];
    for (size_t i = 0; i < odds.size(); ++i) {
        std::string& col = columns[i < split ? 0 : 1];
        if (!col.empty()) col += '\n';
        // An entry without a kind still gets its line, with an empty name before the percentage.
        col += odds[i].kind ? odds[i].kind->petName : std::string();
        col += ' ';
        col += HatchOdds::PercentText(odds[i].tenths);
    }
    if (left) left->setText(columns[0]);
    if (right) right->setText(columns[1]);
}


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
    ShowTierAndOdds(petTier);
    if (engine::ui::Text* t = buttonTMP_.get()) t->setText(PriceTag::CoinLabel(price));
    SetCanPurchase(PriceTag::Covers(price));
    if (engine::ui::Image* icon = iconImg_.get()) {
        if (iconSprite) icon->setSprite(iconSprite);
        icon->gameObject()->SetActive(iconSprite != nullptr);
    }
    gameObject()->SetActive(true);
    // Started after the panel is activated, because the loop lasts only while the object is active
    // in the hierarchy.
    StartCoroutine(UpdateUIState());
}

engine::Routine PurchaseEggPanelController::UpdateUIState() {
    while (gameObject()->activeInHierarchy()) {
        // This only turns the button on. If the balance falls while the panel is open the button
        // stays lit, and the check at the press stops the purchase.
        if (!canPurchase_) SetCanPurchase(PriceTag::Covers(currentPrice_));
        co_await engine::NextFrame();
    }
}

void PurchaseEggPanelController::OnPurchaseButtonCallback() {
    if (!canPurchase_) return;
    // Cleared before spending: a second tap in the same frame buys nothing.
    SetCanPurchase(false);
    MoneyManager* money = MoneyManager::instance();
    // After this return the panel stays open with the button off, until UpdateUIState finds the
    // price covered again.
    if (!money || !money->HasBalance(currentPrice_)) return;  // the balance fell since it was drawn
    money->AddMoney(-currentPrice_);
    HapticsManager::PlayEvent(SoundEvent::Purchase);
    // Closes first, so listeners hear that this panel is gone before the hatch begins.
    DeactivatePopUp();
    if (PetManager* pets = PetManager::instance()) pets->HatchPurchasedEgg(currentPetTier_, true);
}

void PurchaseEggPanelController::DeactivatePopUp() {
    MenuManager::SetFullScreenUIState(this, false);
    gameObject()->SetActive(false);
}

bool PurchaseEggPanelController::IsPopUpActive() const { return gameObject()->activeSelf(); }

}  // namespace game
