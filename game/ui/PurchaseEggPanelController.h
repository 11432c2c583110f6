// PurchaseEggPanelController: the egg shop's pop-up. Shows the egg of a tier with its price, keeps
// the buy button enabled exactly while the balance covers the price, and on purchase spends the
// money and hatches the egg. MenuManager::TogglePurchaseEggPanel opens and closes it.
#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/progress/PetTier.h"

namespace game {

class PurchaseEggPanelController : public engine::Component {
public:
    // Labels, the price as "<sprite=0>N" (the coin icon), the button from the balance, the icon
    // (hidden without a sprite); shows the panel and keeps re-checking the balance while it is open.
    void ShowPopUp(std::string_view title, std::string_view description, engine::ui::SpritePtr iconSprite, float price,
                   PetTier petTier);
    // The buy button: spends the price and hatches an egg of the tier. The balance is checked again
    // at the press, so a price the balance no longer covers never goes through.
    void OnPurchaseButtonCallback();
    // Tells the full-screen listeners false and hides the panel.
    void DeactivatePopUp();
    bool IsPopUpActive() const;

    void setTitleTMP(engine::ui::Text* t) { titleTMP_.reset(t); }
    void setDescriptionTMP(engine::ui::Text* t) { descriptionTMP_.reset(t); }
    void setIconImg(engine::ui::Image* i) { iconImg_.reset(i); }
    void setPurchaseButton(engine::ui::Button* b) { purchaseButton_.reset(b); }
    void setButtonTMP(engine::ui::Text* t) { buttonTMP_.reset(t); }
    // Optional: the egg's tier in its colour with its stars, and the chance of each kind in two
    // columns (the first half of the kinds on the left).
    void setTierNameTMP(engine::ui::Text* t) { tierNameTMP_.reset(t); }
    void setOddsTMP(engine::ui::Text* left, engine::ui::Text* right) {
        oddsLeftTMP_.reset(left);
        oddsRightTMP_.reset(right);
    }

    bool canPurchase() const { return canPurchase_; }
    PetTier currentPetTier() const { return currentPetTier_; }
    float currentPrice() const { return currentPrice_; }

private:
    engine::Routine UpdateUIState();
    void SetCanPurchase(bool can);
    void ShowTierAndOdds(PetTier tier);

    engine::Ref<engine::ui::Text> titleTMP_, descriptionTMP_, buttonTMP_;
    engine::Ref<engine::ui::Text> tierNameTMP_, oddsLeftTMP_, oddsRightTMP_;
    engine::Ref<engine::ui::Image> iconImg_;
    engine::Ref<engine::ui::Button> purchaseButton_;
    bool canPurchase_ = false;
    PetTier currentPetTier_ = PetTier::Common;
    float currentPrice_ = 0.0f;
};

}  // namespace game
