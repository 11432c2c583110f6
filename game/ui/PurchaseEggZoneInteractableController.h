// PurchaseEggZoneInteractableController: an egg shop in the world. The player walking in opens the
// egg purchase panel of the zone's tier; walking out closes it. Only the player's own contacts
// count: anything else touching the zone neither opens, holds nor closes the player's panel.
#pragma once
#include "engine/core/Action.h"
#include "game/progress/PetTier.h"
#include "game/ui/BaseInteractableController.h"

namespace game {

class PurchaseEggZoneInteractableController : public BaseInteractableController {
public:
    PetTier eggZoneTier = PetTier::Common;  // designer-set
    engine::Action<> onZoneEntered;
    engine::Action<> onZoneExited;

    void InteractableTriggered(engine::Collider* element) override;
    void InteractableExited(engine::GameObject* element) override;
};

}  // namespace game
