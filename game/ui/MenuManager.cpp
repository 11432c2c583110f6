/*
 * Shows and hides the interface's panels on request and keeps the record of which full-screen
 * interfaces are open. State panels are asked for through GameManager::panelRequested, whose
 * handler is registered during static initialisation and forwards to TogglePanel. The egg and
 * upgrade panels have their own toggles, which record the change through SetFullScreenUIState,
 * switch the panel object, and on opening fill it with ShowPopUp. That record belongs to the
 * program rather than to one menu, so it carries on when a menu goes away with its scene.
 */
#include "game/ui/MenuManager.h"

#include "engine/ui/FloatingJoystick.h"
#include "engine/log/Debug.h"
#include "game/core/GameManager.h"
#include "game/core/EnumNames.h"
#include "game/pets/PetManager.h"
#include "game/progress/UpgradesManager.h"
#include "game/ui/BaseInteractableController.h"
#include "game/ui/PopUpPanelController.h"
#include "game/ui/PurchaseEggPanelController.h"
#include "game/ui/UpgradePanelController.h"

namespace game {

namespace {
// The state machine asks for panels without knowing the interface; whichever menu is current (or
// the temporary one instance() makes) shows them. Registered with the class, so any program that
// has a menu answers.
[[maybe_unused]] const bool kAnswersPanelRequests = [] {
    // Only the address matters: it is the key the handler is registered under, and a static keeps
    // it valid for the whole run.
    static const int owner = 0;
    GameManager::panelRequested().Add(&owner, [](PanelType type) {
        if (MenuManager* menu = MenuManager::instance()) menu->TogglePanel(type, true);
    });
    // The value itself is not read; initialising the constant is what runs the registration.
    return true;
}();
}  // namespace

namespace {
constexpr std::string_view kDefaultButtonText = "OK";

void SetVisible(engine::GameObject* panel, bool visible) {
    if (panel) panel->SetActive(visible);
}
}  // namespace

namespace {
// The open full-screen interfaces. A handful exist, so a small fixed table keeps opening and
// closing free of allocation; a destroyed source reads as an empty slot.
constexpr int kMaxFullScreenSources = 16;
engine::Ref<engine::Object> gFullScreenSources[kMaxFullScreenSources];
}  // namespace

// One pass looks for the source's own slot and the first empty one. It must not stop at the empty
// slot: with slot 0 free and the source already in slot 2, stopping early would list it twice.
void MenuManager::SetFullScreenUIState(engine::Object* source, bool open) {
    if (source) {
        engine::Ref<engine::Object>* free = nullptr;
        bool listed = false;
        for (auto& slot : gFullScreenSources) {
            engine::Object* o = slot.get();
            if (o == source) {
                listed = true;
                if (!open) slot.reset();
            } else if (!o && !free) {
                free = &slot;
            }
        }
        if (open && !listed) {
            if (free)
                free->reset(source);
            else
                engine::Debug::LogError("MenuManager: too many full-screen interfaces open at once");
        }
    }
    // Invoked after the table is updated, so a listener calling IsFullScreenUIOpen() already sees
    // this change. A null source leaves the table alone but still notifies.
    onFullScreenUIStateChanged.Invoke(open);
}

bool MenuManager::IsFullScreenUIOpen() {
    for (const auto& slot : gFullScreenSources)
        if (slot) return true;
    return false;
}

void MenuManager::ClearFullScreenUIState() {
    for (auto& slot : gFullScreenSources) slot.reset();
}

void MenuManager::Init() {
    // Cleared ahead of the base Init, so the flag is already false when that runs.
    persistOnSceneLoad = false;
    MonoSingleton::Init();
}

engine::GameObject* MenuManager::panel(PanelType panelType) const {
    switch (panelType) {
        case PanelType::Menu: return menuPanel_.get();
        case PanelType::GamePlay: return gamePlayPanel_.get();
        case PanelType::GameOver: return gameOverPanel_.get();
        case PanelType::GameFinished: return gameFinishedPanel_.get();
    }
    return nullptr;
}

void MenuManager::TogglePanel(PanelType panelType, bool show) {
    constexpr PanelType kAll[] = {PanelType::Menu, PanelType::GamePlay, PanelType::GameOver, PanelType::GameFinished};
    bool known = false;
    // Checked before anything is hidden; otherwise an unknown value with show set would hide all
    // four panels and show none.
    for (PanelType p : kAll) known = known || p == panelType;
    if (!known) return;
    if (show)
        for (PanelType p : kAll)
            if (p != panelType) SetVisible(panel(p), false);
    SetVisible(panel(panelType), show);
}

void MenuManager::PlayGame() {
    if (GameManager* gm = GameManager::instance()) gm->StartGame();
}

void MenuManager::NextLevel() {
    if (GameManager* gm = GameManager::instance()) gm->PlayNextLevel();
}

void MenuManager::ReplayLevel() { NextLevel(); }

void MenuManager::setPopUpPanelController(PopUpPanelController* popUp) { popUpPanelController_.reset(popUp); }

void MenuManager::setFloatingJoystick(engine::FloatingJoystick* joystick) { floatingJoystick_.reset(joystick); }

PopUpPanelController* MenuManager::TogglePopUp(std::string_view title, std::string_view description) {
    return TogglePopUp(title, description, kDefaultButtonText);
}

PopUpPanelController* MenuManager::TogglePopUp(std::string_view title, std::string_view description,
                                               std::string_view button) {
    return TogglePopUp(title, description, button, nullptr);
}

// The shorter overloads each fill in one default and forward, so the missing-panel check lives
// only here.
PopUpPanelController* MenuManager::TogglePopUp(std::string_view title, std::string_view description,
                                               std::string_view button, engine::ui::SpritePtr iconSprite) {
    PopUpPanelController* popUp = popUpPanelController_.get();
    if (!popUp) {
        engine::Debug::LogError("MenuManager has no pop-up panel to show.");
        return nullptr;
    }
    popUp->ShowPopUp(title, description, button, std::move(iconSprite));
    return popUp;
}

// Returns a copy, so the caller's row stays valid if setRarityUIConfigs later replaces the table.
RarityUIConfig MenuManager::GetRarityUIConfig(PetTier petTier) const {
    for (const RarityUIConfig& c : rarityUIConfigs_)
        if (c.petTier == petTier) return c;
    if (!rarityUIConfigs_.empty()) return rarityUIConfigs_.front();
    engine::Debug::LogError("MenuManager has an empty tier colour table.");
    return RarityUIConfig{};
}

engine::Transform* MenuManager::GetPetControlButtonTr() const {
    engine::GameObject* button = petControlButton_.get();
    return button ? button->transform() : nullptr;
}

}  // namespace game

namespace game {

void MenuManager::TogglePurchaseEggPanel(bool setActive, PetTier petTier, BaseInteractableController* zone) {
    PurchaseEggPanelController* panel = purchaseEggPanelController_.get();
    if (!panel) {
        if (setActive) engine::Debug::LogWarning("MenuManager: no egg purchase panel is wired");
        return;
    }
    // Because of this return, asking for an open panel again neither notifies listeners nor
    // changes its tier or the remembered zone.
    if (panel->gameObject()->activeSelf() == setActive) return;
    SetFullScreenUIState(panel, setActive);
    panel->gameObject()->SetActive(setActive);
    // Closing keeps currentInteractableZone_, which IsStillInteractingWithZone and
    // ContinuePurchasingNewEgg rely on once the panel has closed.
    if (!setActive) return;
    PetManager* pets = PetManager::instance();
    panel->ShowPopUp(eggTitle_, eggDescription_, pets ? pets->GetEggTierIcon(petTier) : nullptr,
                     pets ? pets->GetEggPrice(petTier) : 0.0f, petTier);
    currentInteractableZone_.reset(zone);
}

bool MenuManager::IsStillInteractingWithZone() const {
    // A zone destroyed in the meantime reads as null here, which counts as no longer interacting.
    const BaseInteractableController* zone = currentInteractableZone_.get();
    return zone && zone->isTriggered();
}

void MenuManager::ContinuePurchasingNewEgg(PetTier petTier) {
    // Takes effect only once the panel has closed, since the toggle ignores a request for the
    // state it is already in.
    TogglePurchaseEggPanel(true, petTier, currentInteractableZone_.get());
}

void MenuManager::ToggleUpgradePanel(bool setActive, UpgradeType upgradeType) {
    UpgradePanelController* panel = upgradePanelController_.get();
    if (!panel) {
        if (setActive) engine::Debug::LogWarning("MenuManager: no upgrade panel is wired");
        return;
    }
    if (panel->IsPopUpActive()) return;
    std::shared_ptr<UpgradeModel> track;
    // The track is found before any state changes, so a missing one leaves the panel inactive and
    // nothing recorded as open.
    if (setActive) {
        UpgradesManager* upgrades = UpgradesManager::instance();
        track = upgrades ? upgrades->GetUpgradeData(upgradeType) : nullptr;
        if (!track) {
            engine::Debug::LogWarning(std::string("MenuManager: no ") + std::string(EnumNames<UpgradeType>::Name(upgradeType)) +
                                      " upgrade track; the upgrade panel stays closed");
            return;
        }
    }
    SetFullScreenUIState(panel, setActive);
    panel->gameObject()->SetActive(setActive);
    // The track is handed over only after the panel's object is active, the same order as for the
    // egg panel.
    if (setActive) panel->ShowPopUp(std::move(track));
}

}  // namespace game
