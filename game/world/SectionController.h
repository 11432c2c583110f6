// SectionController: one section of the world. At set-up it keeps its model, hands it to its door,
// and grows its crystals, one per frame, at its spawn points; then it places the section's scattered
// eggs as the save says. Pets ask it for a crystal to attack.
//
// Manual
//   designer set-up   setSectionDoorController, setCollectableType (with the section's hit points and
//                     respawn time, which override the kind's), setCollectableSpawnPoints,
//                     setInitialLootableEggs, setEggPlatformController — before InitSection.
//   InitSection       keeps the model, starts SpawnCollectables (owned by this object, so it ends
//                     when the section goes away) and sets the door up with the same model.
//   GetNonTargetedCollectable  a random crystal no pet has chosen; failing that a random one of all
//                     (broken ones count); null when the section has none. Allocates nothing.
//   GetLootableEgg / LootCollected / the two egg positions   the scattered eggs and the egg platform.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "game/world/CollectableModel.h"
#include "game/world/CollectableType.h"
#include "game/world/SectionModel.h"

namespace game {

class SectionDoorController;
class LootableController;
class EggPlatformController;

class SectionController : public engine::Component {
public:
    // --- Designer set-up -----------------------------------------------------------------------
    void setSectionDoorController(SectionDoorController* door);
    // `baseHP` above 0 and `respawnTime` at or above 0 replace the kind's values for this section.
    void setCollectableType(CollectableType type, int32_t baseHP = 0, float respawnTime = -1.0f);
    void setCollectableSpawnPoints(std::vector<engine::Ref<engine::Transform>> points);
    // The section's own crystal template (its own look), grown instead of the kind's; null: the kind's.
    void setCollectablePrefab(std::shared_ptr<const engine::Prefab> prefab) { collectablePrefab_ = std::move(prefab); }
    void setInitialLootableEggs(std::vector<engine::Ref<LootableController>> eggs);
    void setEggPlatformController(EggPlatformController* platform);

    // --- Set-up and spawning -------------------------------------------------------------------
    void InitSection(std::shared_ptr<SectionModel> _sectionModel);
    // Grows one crystal per spawn point, one per frame, then places the scattered eggs.
    engine::Routine SpawnCollectables();

    // --- Queries -------------------------------------------------------------------------------
    bool IsSectionUnlocked() const { return sectionModel_ && sectionModel_->isUnlocked; }
    int32_t GetSectionID() const { return sectionModel_ ? sectionModel_->sectionID : -1; }
    std::shared_ptr<CollectableModel> GetNonTargetedCollectable();
    // The egg at that place of the list; null for a negative or too large index.
    LootableController* GetLootableEgg(int32_t lootableID) const;
    // How many scattered eggs the section was given (picked-up ones included).
    size_t lootableEggCount() const { return initialLootableEggs_.size(); }
    // A scattered egg was picked up: its record is marked collected for the next save.
    void LootCollected(int32_t lootID);
    // The egg platform's world position; the zero vector without one.
    engine::Vector3 GetRewardedTimedEggPosition() const;
    // The first egg of the list that still exists (a picked-up egg is destroyed); the zero vector
    // when none does.
    engine::Vector3 GetLootableEggPosition() const;
    // That egg itself; null when none is left.
    LootableController* GetFirstLootableEgg() const;
    EggPlatformController* eggPlatformController() const { return eggPlatformController_.get(); }

    // --- Reading (pets, tests, state dump) ---------------------------------------------------
    const std::vector<std::shared_ptr<CollectableModel>>& currentCollectableModels() const {
        return currentCollectableModels_;
    }
    const std::shared_ptr<SectionModel>& sectionModel() const { return sectionModel_; }
    SectionDoorController* sectionDoorController() const { return sectionDoorController_.get(); }
    CollectableType collectableType() const { return collectableType_; }
    size_t spawnPointCount() const { return collectableSpawnPoints_.size(); }
    // True once every crystal has been grown and the eggs placed.
    bool spawningDone() const { return spawningDone_; }

private:
    engine::Ref<SectionDoorController> sectionDoorController_;
    CollectableType collectableType_ = CollectableType::GoldCrystal;
    std::shared_ptr<const engine::Prefab> collectablePrefab_;
    std::vector<engine::Ref<engine::Transform>> collectableSpawnPoints_;
    std::vector<engine::Ref<LootableController>> initialLootableEggs_;
    engine::Ref<EggPlatformController> eggPlatformController_;
    std::shared_ptr<SectionModel> sectionModel_;
    std::vector<std::shared_ptr<CollectableModel>> currentCollectableModels_;

    int32_t baseHPOverride_ = 0;
    float respawnTimeOverride_ = -1.0f;
    bool spawningDone_ = false;

    void PlaceLootableEggs();
};

}  // namespace game
