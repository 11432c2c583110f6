// PurchaseSlotPanelController: the pop-up that sells one more equip slot. Shows the price with the
// coin sprite, lights the buy button only while the balance covers it (checked when shown and again
// at the press), and on purchase spends the money and tells the pet storage screen
// (PetCanvasController::EquipSlotUnlocked). The storage screen opens it.
#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

class PurchaseSlotPanelController : public engine::Component {
public:
    // Labels, the price as "<sprite=0>N", the button from the balance; the icon changes only when a
    // sprite is given. Shows the panel and records it as an open full-screen interface (over the
    // storage screen, which is one too), so every way of closing it can take it out again.
    void ShowPopUp(std::string_view title, std::string_view description, engine::ui::SpritePtr iconSprite, float price);
    // The buy button. A balance that no longer covers the price buys nothing and turns the button off.
    void OnPurchaseButtonCallback();
    // Hides the panel and records it closed (close button, backdrop and purchase all end here).
    void DeactivatePopUp();
    bool IsPopUpActive() const;

    void setTitleTMP(engine::ui::Text* t) { titleTMP_.reset(t); }
    void setDescriptionTMP(engine::ui::Text* t) { descriptionTMP_.reset(t); }
    void setIconImg(engine::ui::Image* i) { iconImg_.reset(i); }
    void setPurchaseButton(engine::ui::Button* b) { purchaseButton_.reset(b); }
    void setButtonTMP(engine::ui::Text* t) { buttonTMP_.reset(t); }

    bool canPurchase() const { return canPurchase_; }
    float currentPrice() const { return currentPrice_; }

private:
    void SetCanPurchase(bool can);

    engine::Ref<engine::ui::Text> titleTMP_, descriptionTMP_, buttonTMP_;
    engine::Ref<engine::ui::Image> iconImg_;
    engine::Ref<engine::ui::Button> purchaseButton_;
    bool canPurchase_ = false;
    float currentPrice_ = 0.0f;
};

}  // namespace game
