// LootableController: an egg the player picks up for a free pet — scattered in a section (once for
// good; the section records it) or sitting on the timed egg platform (which then waits before it
// offers the next). It shows the model of its tier only while it is offered (isCollectable); a
// contact while it is not offered (a platform egg hidden during its wait, an egg not yet placed)
// does nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/progress/PetTier.h"

namespace game {

class EggPlatformController;
class SectionController;

class LootableController : public engine::Component {
public:
    // One egg model per tier, indexed by the tier's value (designer-set).
    std::vector<engine::Ref<engine::GameObject>> eggTierObjects;
    PetTier petTier = PetTier::Common;
    bool isCollectable = false;
    engine::Ref<EggPlatformController> currentEggPlatformController;
    engine::Ref<SectionController> currentBelongingSection;
    int32_t lootID = -1;  // the egg's place in its section's list, the saved record's lootableID

    // Shows exactly the model of petTier (the first one for a tier outside the list) while offered.
    void ToggleLootState();
    // Offers the egg: its object on, isCollectable, the model shown.
    void ActivateLoot();
    // A section egg: its section and place, then offered.
    void InitLoot(SectionController* section, int32_t id);
    // A platform egg: tier, whether it is offered, its platform.
    void InitLootTier(PetTier tier, bool isActive, EggPlatformController* platform);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
