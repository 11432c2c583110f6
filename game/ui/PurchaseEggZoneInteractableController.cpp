/*
 * Turns the player's contacts with the zone into zone events and panel toggles, testing
 * isTriggered() before it hands the contact to the base class.
 */
#include "game/ui/PurchaseEggZoneInteractableController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/TextResources.h"
#include "game/ui/MenuManager.h"

namespace game {

namespace {
bool IsPlayer(const engine::GameObject* go) { return go && go->layer() == TextResources::LAYER_PLAYER; }
}  // namespace

void PurchaseEggZoneInteractableController::InteractableTriggered(engine::Collider* element) {
    if (!element || !IsPlayer(element->gameObject())) return;
    // Further player contacts while the zone is already triggered go to the base class alone, so
    // the event and the panel are not repeated.
    if (!isTriggered()) {
        onZoneEntered.Invoke();
        if (MenuManager* menu = MenuManager::instance()) menu->TogglePurchaseEggPanel(true, eggZoneTier, this);
    }
    BaseInteractableController::InteractableTriggered(element);
}

void PurchaseEggZoneInteractableController::InteractableExited(engine::GameObject* element) {
    // A null element is let through to the base class, but raises no exit event and leaves the
    // panel alone.
    if (element && !IsPlayer(element)) return;
    if (element && isTriggered()) {
        onZoneExited.Invoke();
        if (MenuManager* menu = MenuManager::instance()) menu->TogglePurchaseEggPanel(false, eggZoneTier, nullptr);
    }
    BaseInteractableController::InteractableExited(element);
}

}  // namespace game
