/*
 * Copies the given texts and sprite into members, pushes them to whichever widgets are wired, and
 * keeps the panel's active flag and the full-screen state in step when it opens and closes.
 */
#include "game/ui/PopUpPanelController.h"

#include "engine/core/GameObject.h"
#include "game/ui/MenuManager.h"
#include "game/ui/widgets/BackdropTap.h"

namespace game {

void PopUpPanelController::ShowPopUp(std::string_view title, std::string_view description,
                                     std::string_view buttonText, engine::ui::SpritePtr iconSprite) {
    // The views are copied into strings first, so the caller's text need not outlive this call.
    title_ = title;
    description_ = description;
    buttonText_ = buttonText;
    iconSprite_ = std::move(iconSprite);
    if (engine::ui::Text* label = titleTMP_.get()) label->setText(title_);
    if (engine::ui::Text* label = descriptionTMP_.get()) label->setText(description_);
    if (engine::ui::Text* label = buttonTMP_.get()) label->setText(buttonText_);
    if (engine::ui::Image* icon = iconImg_.get()) {
        // Without a sprite the image keeps its old one and only its object is hidden.
        if (iconSprite_) icon->setSprite(iconSprite_);
        icon->gameObject()->SetActive(iconSprite_ != nullptr);
    }
    setDismissible(true);
    gameObject()->SetActive(true);
    MenuManager::SetFullScreenUIState(this, true);
}

void PopUpPanelController::setDismissible(bool dismissible) {
    dismissible_ = dismissible;
    if (BackdropTap* backdrop = GetComponentInChildren<BackdropTap>(true)) backdrop->setEnabled(dismissible);
}

void PopUpPanelController::DeactivatePopUp() {
    // Sent while the panel is still active, so a listener that asks IsPopUpActive during this call
    // gets true.
    MenuManager::SetFullScreenUIState(this, false);
    gameObject()->SetActive(false);
}

bool PopUpPanelController::IsPopUpActive() const { return gameObject()->activeSelf(); }

}  // namespace game
