/*
 * Lets only objects on the player's layer through to the menu and tells it of a contact before the
 * base class handles it, so isTriggered() still gives the state from before that contact.
 */
#include "game/ui/UpgradeZoneInteractableController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/TextResources.h"
#include "game/ui/MenuManager.h"

namespace game {

namespace {
bool IsPlayer(const engine::GameObject* go) { return go && go->layer() == TextResources::LAYER_PLAYER; }
}  // namespace

void UpgradeZoneInteractableController::InteractableTriggered(engine::Collider* element) {
    if (!element || !IsPlayer(element->gameObject())) return;
    // A contact while the zone is already triggered does not ask for the panel again.
    if (!isTriggered())
        if (MenuManager* menu = MenuManager::instance()) menu->ToggleUpgradePanel(true, upgradeType);
    BaseInteractableController::InteractableTriggered(element);
}

void UpgradeZoneInteractableController::InteractableExited(engine::GameObject* element) {
    // A null element is let through: it skips the menu but still reaches the base class.
    if (element && !IsPlayer(element)) return;
    if (element && isTriggered())
        if (MenuManager* menu = MenuManager::instance()) menu->ToggleUpgradePanel(false, upgradeType);
    BaseInteractableController::InteractableExited(element);
}

}  // namespace game
