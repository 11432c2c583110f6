// MenuManager: owns the four full-screen panels that follow the game state, the generic pop-up, the
// tier colour table, the interface references other systems read (joystick, pet storage button),
// and the full-screen notification that world-space markers listen to.
//
// Wiring: the scene builder creates the panels and widgets and hands them over with the setters
// below before the scene wakes up; every reference may stay null (calls then do nothing or log).
// Every panel's visibility is its own object's active flag. Does not persist across scene loads.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PanelType.h"
#include "engine/ui/Sprite.h"
#include "game/progress/PetTier.h"
#include "game/progress/UpgradeType.h"
#include "game/ui/RarityUIConfig.h"

namespace engine {
class FloatingJoystick;
}

namespace game {

class PopUpPanelController;
class PurchaseEggPanelController;
class UpgradePanelController;
class BaseInteractableController;

class MenuManager : public MonoSingleton<MenuManager> {
public:
    static constexpr const char* kClassName = "MenuManager";

    // Told true when a full-screen pop-up opens, false when it closes. Shared by every scene:
    // listeners remove themselves (Remove(owner)) in their disable step. Full-screen interfaces
    // overlap (a fuse opens the reveal, then closes the storage screen), so one false does not mean
    // all are closed: listeners read IsFullScreenUIOpen() for the overall state.
    static inline engine::Action<bool> onFullScreenUIStateChanged;

    // What a full-screen interface calls when it opens or closes, instead of invoking the callback
    // itself: records `source` (the interface's own component or object) as open or closed, then
    // tells onFullScreenUIStateChanged(open). Opening twice is still one open interface; a source
    // that is destroyed while open counts as closed.
    static void SetFullScreenUIState(engine::Object* source, bool open);
    // Whether any full-screen interface (storage screen, reveal, a pop-up, a purchase panel,
    // settings) is open now.
    static bool IsFullScreenUIOpen();
    // Forgets every open interface (scene resets in tests).
    static void ClearFullScreenUIState();

    void Init() override;

    // show: hides the other three panels first, then shows `panelType`; !show hides only that one.
    // Values outside the four panels do nothing.
    void TogglePanel(PanelType panelType, bool show);
    void PlayGame();     // GameManager::StartGame
    void NextLevel();    // GameManager::PlayNextLevel
    void ReplayLevel();  // the same as NextLevel

    // Shows the generic pop-up (button text "OK" and no icon unless given) and returns it, so the
    // caller can watch it close. Null (logged) when no pop-up is wired.
    PopUpPanelController* TogglePopUp(std::string_view title, std::string_view description);
    PopUpPanelController* TogglePopUp(std::string_view title, std::string_view description, std::string_view button);
    PopUpPanelController* TogglePopUp(std::string_view title, std::string_view description, std::string_view button,
                                      engine::ui::SpritePtr iconSprite);

    // The first row for `petTier`; the table's first row when none matches. The table should hold at
    // least one row: an empty one yields a white Common row and an error line.
    RarityUIConfig GetRarityUIConfig(PetTier petTier) const;
    // The pet storage button's object transform (the tutorials point at it); null when not wired.
    engine::Transform* GetPetControlButtonTr() const;
    // Opens (with the tier's egg, price and the zone that asked) or closes the egg purchase panel;
    // nothing when it is already in that state. Opening and closing tell the full-screen listeners.
    void TogglePurchaseEggPanel(bool setActive, PetTier petTier, BaseInteractableController* zone);
    // Whether the player still stands in the egg-shop zone that opened the egg panel.
    bool IsStillInteractingWithZone() const;
    // Offers the egg of that tier again from the zone the player stands in (after a hatch).
    void ContinuePurchasingNewEgg(PetTier petTier);
    // Opens the upgrade panel with the track of that kind. While it shows, neither opening nor
    // closing does anything: it closes with its own button. A kind without a track (an older save
    // may lack one) is warned about and opens nothing.
    void ToggleUpgradePanel(bool setActive, UpgradeType upgradeType);

    // ---- wiring (scene builder) ------------------------------------------------------------------
    void setMenuPanel(engine::GameObject* panel) { menuPanel_.reset(panel); }
    void setGamePlayPanel(engine::GameObject* panel) { gamePlayPanel_.reset(panel); }
    void setGameOverPanel(engine::GameObject* panel) { gameOverPanel_.reset(panel); }
    void setGameFinishedPanel(engine::GameObject* panel) { gameFinishedPanel_.reset(panel); }
    void setPetControlButton(engine::GameObject* button) { petControlButton_.reset(button); }
    void setPopUpPanelController(PopUpPanelController* popUp);
    void setRarityUIConfigs(std::vector<RarityUIConfig> configs) { rarityUIConfigs_ = std::move(configs); }
    void setFloatingJoystick(engine::FloatingJoystick* joystick);
    // Templates so that this header needs only the declarations; call them where the classes are known.
    template <class P = PurchaseEggPanelController>
    void setPurchaseEggPanelController(P* panel) { purchaseEggPanelController_.reset(panel); }
    void setPurchaseEggPanelController(std::nullptr_t) { purchaseEggPanelController_ = {}; }
    template <class P = UpgradePanelController>
    void setUpgradePanelController(P* panel) { upgradePanelController_.reset(panel); }
    void setUpgradePanelController(std::nullptr_t) { upgradePanelController_ = {}; }
    // The zone that last opened the egg panel (set at play time by the zones).
    template <class Z = BaseInteractableController>
    void setCurrentInteractableZone(Z* zone) { currentInteractableZone_.reset(zone); }
    void setCurrentInteractableZone(std::nullptr_t) { currentInteractableZone_ = {}; }
    // The egg panel's title and description (content/ui/eggshop.json params).
    void setEggPanelTexts(std::string title, std::string description) {
        eggTitle_ = std::move(title);
        eggDescription_ = std::move(description);
    }

    // ---- reading ---------------------------------------------------------------------------------
    // The panel object of a state panel; null for other values or when not wired.
    engine::GameObject* panel(PanelType panelType) const;
    engine::GameObject* menuPanel() const { return menuPanel_.get(); }
    engine::GameObject* gamePlayPanel() const { return gamePlayPanel_.get(); }
    engine::GameObject* gameOverPanel() const { return gameOverPanel_.get(); }
    engine::GameObject* gameFinishedPanel() const { return gameFinishedPanel_.get(); }
    engine::GameObject* petControlButton() const { return petControlButton_.get(); }
    engine::FloatingJoystick* floatingJoystick() const { return floatingJoystick_.get(); }
    PopUpPanelController* popUpPanelController() const { return popUpPanelController_.get(); }
    PurchaseEggPanelController* purchaseEggPanelController() const { return purchaseEggPanelController_.get(); }
    UpgradePanelController* upgradePanelController() const { return upgradePanelController_.get(); }
    BaseInteractableController* currentInteractableZone() const { return currentInteractableZone_.get(); }
    const std::vector<RarityUIConfig>& rarityUIConfigs() const { return rarityUIConfigs_; }

private:
    engine::Ref<engine::GameObject> menuPanel_, gamePlayPanel_, gameOverPanel_, gameFinishedPanel_;
    engine::Ref<engine::FloatingJoystick> floatingJoystick_;
    engine::Ref<engine::GameObject> petControlButton_;
    engine::Ref<PopUpPanelController> popUpPanelController_;
    engine::Ref<PurchaseEggPanelController> purchaseEggPanelController_;
    std::vector<RarityUIConfig> rarityUIConfigs_;
    engine::Ref<UpgradePanelController> upgradePanelController_;
    engine::Ref<BaseInteractableController> currentInteractableZone_;
    std::string eggTitle_ = "PURCHASE EGG";
    std::string eggDescription_ = "HATCH NEW EGG FOR A RANDOM PET!";
};

}  // namespace game
