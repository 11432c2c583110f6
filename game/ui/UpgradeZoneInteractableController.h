// UpgradeZoneInteractableController: an upgrade pad in the world. The player walking in opens the
// upgrade panel of the zone's track; the panel stays open after the player leaves and closes with
// its own button. Only the player's own contacts count.
#pragma once
#include "game/progress/UpgradeType.h"
#include "game/ui/BaseInteractableController.h"

namespace game {

class UpgradeZoneInteractableController : public BaseInteractableController {
public:
    UpgradeType upgradeType = UpgradeType::Damage;  // designer-set

    void InteractableTriggered(engine::Collider* element) override;
    void InteractableExited(engine::GameObject* element) override;
};

}  // namespace game
