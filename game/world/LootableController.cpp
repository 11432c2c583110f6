/*
 * Keeps an egg's offered state, its visible model and its pickup in step. The init calls set tier,
 * owner and offer flag before refreshing the models, and a player contact hatches the pet and then
 * tells the owner, which is either a platform or a section.
 */
#include "game/world/LootableController.h"

#include "engine/physics/Collider.h"
#include "game/core/TextResources.h"
#include "game/pets/PetManager.h"
#include "game/world/EggPlatformController.h"
#include "game/world/SectionController.h"

namespace game {

void LootableController::ToggleLootState() {
    if (eggTierObjects.empty()) return;
    size_t shown = static_cast<size_t>(petTier);
    // With three models, a tier of value 4 falls back to model 0, so an offered egg still has one
    // to show.
    if (static_cast<int32_t>(petTier) < 0 || shown >= eggTierObjects.size()) shown = 0;
    for (size_t i = 0; i < eggTierObjects.size(); ++i)
        if (engine::GameObject* go = eggTierObjects[i].get()) go->SetActive(isCollectable && i == shown);
}

void LootableController::ActivateLoot() {
    gameObject()->SetActive(true);
    isCollectable = true;
    ToggleLootState();
}

void LootableController::InitLoot(SectionController* section, int32_t id) {
    currentBelongingSection = section;
    lootID = id;
    ActivateLoot();
}

// Switches the models only; unlike ActivateLoot it leaves the egg's own object on or off as it
// was.
void LootableController::InitLootTier(PetTier tier, bool isActive, EggPlatformController* platform) {
    petTier = tier;
    isCollectable = isActive;
    currentEggPlatformController = platform;
    ToggleLootState();
}

void LootableController::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != TextResources::LAYER_PLAYER) return;
    if (!isCollectable) return;
    isCollectable = false;  // one pet per egg, whatever else touches it this frame
    if (PetManager* pets = PetManager::instance()) pets->HatchPurchasedEgg(petTier, false);
    // Switched off before the platform is told, so anything LootCollected switches back on is not
    // undone here.
    gameObject()->SetActive(false);
    if (EggPlatformController* platform = currentEggPlatformController.get()) {
        platform->LootCollected();
        // A platform egg is kept for the next offer; only the others go on to be destroyed.
        return;
    }
    if (SectionController* section = currentBelongingSection.get()) section->LootCollected(lootID);
    engine::Object::Destroy(gameObject());
}

}  // namespace game
