// PopUpPanelController: the generic pop-up (title, description, one button, optional icon). It sits
// on the pop-up's panel object; the panel's active flag is the pop-up's visibility. Opening and
// closing tell MenuManager::onFullScreenUIStateChanged.
//
// Wiring (scene builder): the three labels and the icon image with the setters; any may stay null.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

class PopUpPanelController : public engine::Component {
public:
    // Sets the labels, shows the icon with `iconSprite` or hides it when there is none, shows the
    // panel, then tells the full-screen listeners `true` (every call does, even when already open).
    void ShowPopUp(std::string_view title, std::string_view description, std::string_view buttonText,
                   engine::ui::SpritePtr iconSprite);
    // Tells the listeners `false`, then hides the panel. The pop-up button's action.
    void DeactivatePopUp();
    // Whether a tap on the backdrop closes the pop-up (through its button). Every ShowPopUp makes
    // the pop-up dismissible again; a caller whose button is a choice the player must make (a first
    // egg to hatch) turns it off after showing it, and the backdrop then only catches the tap.
    void setDismissible(bool dismissible);
    bool dismissible() const { return dismissible_; }
    bool IsPopUpActive() const;

    void setTitleTMP(engine::ui::Text* label) { titleTMP_.reset(label); }
    void setDescriptionTMP(engine::ui::Text* label) { descriptionTMP_.reset(label); }
    void setButtonTMP(engine::ui::Text* label) { buttonTMP_.reset(label); }
    void setIconImg(engine::ui::Image* image) { iconImg_.reset(image); }
    engine::ui::Text* titleTMP() const { return titleTMP_.get(); }
    engine::ui::Text* descriptionTMP() const { return descriptionTMP_.get(); }
    engine::ui::Text* buttonTMP() const { return buttonTMP_.get(); }
    engine::ui::Image* iconImg() const { return iconImg_.get(); }

    // What the pop-up shows now (also for state dumps).
    const std::string& title() const { return title_; }
    const std::string& description() const { return description_; }
    const std::string& buttonText() const { return buttonText_; }
    const engine::ui::SpritePtr& iconSprite() const { return iconSprite_; }

private:
    engine::Ref<engine::ui::Text> titleTMP_, descriptionTMP_, buttonTMP_;
    engine::Ref<engine::ui::Image> iconImg_;
    std::string title_, description_, buttonText_;
    engine::ui::SpritePtr iconSprite_;
    bool dismissible_ = true;
};

}  // namespace game
