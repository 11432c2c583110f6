// UpgradePanelController: the upgrade zone's pop-up. Shows a track's current effect and the price
// of its next level; the buy button is enabled while the balance covers it. A purchase spends the
// price, raises the track one level and shows the next level at once. It stays open after the
// player leaves the zone and closes only with its own close button.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/UpgradeModel.h"

namespace game {

class UpgradePanelController : public engine::Component {
public:
    // Remembers the track, fills the labels and the icon, shows the panel.
    void ShowPopUp(std::shared_ptr<UpgradeModel> upgradeModel);
    // Price, "+N%" effect, "+S% Name\n<sprite=0> P" button label, and the button from the balance.
    void UpdateUI();
    // The buy button. The balance is checked again at the press (it may have fallen since the panel
    // was drawn); a failed check only refreshes the button.
    void OnPurchaseButtonCallback();
    // Hides the panel; the next contact with an upgrade zone may open it again.
    void DeactivatePopUp();
    bool IsPopUpActive() const;

    void setDescriptionTMP(engine::ui::Text* t) { descriptionTMP_.reset(t); }
    void setIconImg(engine::ui::Image* i) { iconImg_.reset(i); }
    void setPurchaseButton(engine::ui::Button* b) { purchaseButton_.reset(b); }
    void setButtonTMP(engine::ui::Text* t) { buttonTMP_.reset(t); }
    void setTitleTMP(engine::ui::Text* t) { titleTMP_.reset(t); }

    bool canPurchase() const { return canPurchase_; }
    const std::shared_ptr<UpgradeModel>& currentUpgradeModel() const { return currentUpgradeModel_; }

private:
    void SetCanPurchase(bool can);

    engine::Ref<engine::ui::Text> descriptionTMP_, buttonTMP_, titleTMP_;
    engine::Ref<engine::ui::Image> iconImg_;
    engine::Ref<engine::ui::Button> purchaseButton_;
    bool canPurchase_ = false;
    std::shared_ptr<UpgradeModel> currentUpgradeModel_;
};

}  // namespace game
