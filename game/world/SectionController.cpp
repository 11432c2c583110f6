/*
 * Brings a section to life from its designer set-up and its saved egg records. InitSection stores
 * the shared model first, because the spawning routine, the egg records and the door all read the
 * section's ID or state from it. SpawnCollectables then fills currentCollectableModels_ over
 * several frames, and the eggs are matched with their records after the last crystal. An egg is
 * known by its index in initialLootableEggs_, which is also its saved ID, so reordering that list
 * would pair old records with the wrong eggs.
 */
#include "game/world/SectionController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "game/progress/DataManager.h"
#include "game/world/CollectableController.h"
#include "game/world/CollectablesManager.h"
#include "game/world/EggPlatformController.h"
#include "game/world/LootableController.h"
#include "game/world/SectionDoorController.h"

namespace game {

using engine::Vector3;

void SectionController::setSectionDoorController(SectionDoorController* door) { sectionDoorController_ = door; }

// The overrides are read as each crystal is built, so a call made after spawning leaves the
// existing crystals as they are.
void SectionController::setCollectableType(CollectableType type, int32_t baseHP, float respawnTime) {
    collectableType_ = type;
    baseHPOverride_ = baseHP;
    respawnTimeOverride_ = respawnTime;
}

void SectionController::setCollectableSpawnPoints(std::vector<engine::Ref<engine::Transform>> points) {
    collectableSpawnPoints_ = std::move(points);
}

void SectionController::setInitialLootableEggs(std::vector<engine::Ref<LootableController>> eggs) {
    initialLootableEggs_ = std::move(eggs);
}

void SectionController::setEggPlatformController(EggPlatformController* platform) { eggPlatformController_ = platform; }

void SectionController::InitSection(std::shared_ptr<SectionModel> _sectionModel) {
    // The model has to be in place before the routine starts: SpawnCollectables reads the section
    // ID once, near its top, and without a model would pass -1 to every crystal.
    sectionModel_ = std::move(_sectionModel);
    StartCoroutine(SpawnCollectables());
    // The door gets the same model object, so when it sets isUnlocked, IsSectionUnlocked here
    // changes with it.
    if (SectionDoorController* door = sectionDoorController_.get()) door->InitSectionDoor(sectionModel_);
}

engine::Routine SectionController::SpawnCollectables() {
    spawningDone_ = false;
    currentCollectableModels_.clear();
    currentCollectableModels_.reserve(collectableSpawnPoints_.size());
    const CollectablesManager* manager = CollectablesManager::instance();
    const CollectableModel* base = manager ? manager->GetBaseCollectableModel(collectableType_) : nullptr;
    const int32_t sectionID = GetSectionID();
    const engine::Prefab* prefab = collectablePrefab_ ? collectablePrefab_.get() : base ? base->prefab.get() : nullptr;
    // The kind's base model is needed even when the section has its own template, since it
    // supplies canRespawn and the default values. Without it the loop below is skipped, but the
    // eggs are still placed and spawningDone_ is still set.
    if ((!base || !prefab) && !collectableSpawnPoints_.empty())
        engine::Debug::LogError("No base definition for crystal kind " + ToString(collectableType_) + " (section " +
                                std::to_string(sectionID) + ")");
    for (size_t i = 0; base && prefab && i < collectableSpawnPoints_.size(); ++i) {
        engine::Transform* point = collectableSpawnPoints_[i].get();
        engine::GameObject* copy = point ? engine::Instantiate(*prefab, transform()) : nullptr;
        auto* controller = copy ? copy->GetComponent<CollectableController>() : nullptr;
        if (controller) {
            // Each crystal needs a model of its own, because state such as isTargeted belongs to
            // one crystal while base serves the whole kind.
            auto model = std::make_shared<CollectableModel>();
            model->baseHP = baseHPOverride_ > 0 ? baseHPOverride_ : base->baseHP;
            model->collectableType = base->collectableType;
            model->canRespawn = base->canRespawn;
            model->respawnTime = respawnTimeOverride_ >= 0.0f ? respawnTimeOverride_ : base->respawnTime;
            // The ID is the spawn point's index, not the position in currentCollectableModels_. If
            // point 1 of three is empty, the list holds IDs 0 and 2 at positions 0 and 1.
            model->collectableID = static_cast<int32_t>(i);
            model->obj = copy;
            model->collectableController = controller;
            controller->InitCollectable(model, sectionID);
            controller->SpawnCollectable(point->position());
            // Added only after it is set up and spawned, so a pet asking between two frames of
            // this routine gets a finished crystal.
            currentCollectableModels_.push_back(std::move(model));
        }
        // Waits outside the test above, so a point that yields no crystal still takes its frame.
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    PlaceLootableEggs();
    spawningDone_ = true;
}

// With stored records, the records drive the loop and each picks its egg by ID. With none, the
// list drives it and an uncollected record is saved for every index, even one whose egg is gone,
// which keeps IDs equal to list positions.
void SectionController::PlaceLootableEggs() {
    if (initialLootableEggs_.empty()) return;
    DataManager* data = DataManager::instance();
    if (!data) return;
    const int32_t sectionID = GetSectionID();
    const RecordListRef<StoredLootableData> stored = data->GetStoredLootableDatas(sectionID);
    if (stored && !stored->empty()) {
        for (const std::shared_ptr<StoredLootableData>& record : *stored) {
            if (!record) continue;
            LootableController* egg = GetLootableEgg(record->lootableID);
            if (!egg) continue;  // a record of an egg the scene no longer has
            if (record->isCollected) {
                // The entry itself stays in the list, so the indexes of the later eggs, and with
                // them their saved IDs, do not shift.
                engine::Object::Destroy(egg->gameObject());
                continue;
            }
            egg->InitLoot(this, record->lootableID);
        }
        return;
    }
    for (size_t i = 0; i < initialLootableEggs_.size(); ++i) {
        auto record = std::make_shared<StoredLootableData>();
        record->sectionID = sectionID;
        record->lootableID = static_cast<int32_t>(i);
        record->isCollected = false;
        data->SaveLootableData(record);
        if (LootableController* egg = initialLootableEggs_[i].get()) egg->InitLoot(this, static_cast<int32_t>(i));
    }
}

std::shared_ptr<CollectableModel> SectionController::GetNonTargetedCollectable() {
    // Two passes instead of a list of candidates: pets ask often, and this must not allocate.
    int32_t free = 0, all = 0;
    for (const auto& m : currentCollectableModels_) {
        if (!m) continue;
        ++all;
        if (!m->isTargeted) ++free;
    }
    if (all == 0) return nullptr;
    const bool onlyFree = free > 0;
    // The second pass applies the same filter as the count, so pick is a position among the
    // eligible crystals only. With five crystals of which 0 and 2 are targeted, free is 3; a pick
    // of 1 passes over crystal 1 and returns crystal 3.
    int32_t pick = engine::Random::Range(0, onlyFree ? free : all);
    for (const auto& m : currentCollectableModels_) {
        if (!m || (onlyFree && m->isTargeted)) continue;
        if (pick-- == 0) return m;
    }
    return nullptr;
}

LootableController* SectionController::GetLootableEgg(int32_t lootableID) const {
    if (lootableID < 0 || static_cast<size_t>(lootableID) >= initialLootableEggs_.size()) return nullptr;
    return initialLootableEggs_[static_cast<size_t>(lootableID)].get();
}

// Saves a record under the same section and egg IDs that PlaceLootableEggs uses; its isCollected
// flag is what makes that method destroy the egg. The egg object is not touched here.
void SectionController::LootCollected(int32_t lootID) {
    if (lootID < 0) return;
    DataManager* data = DataManager::instance();
    if (!data) return;
    auto record = std::make_shared<StoredLootableData>();
    record->sectionID = GetSectionID();
    record->lootableID = lootID;
    record->isCollected = true;
    data->SaveLootableData(record);
}

// A zero result can also be a platform standing at the origin; eggPlatformController() tells the
// two apart.
Vector3 SectionController::GetRewardedTimedEggPosition() const {
    const EggPlatformController* platform = eggPlatformController_.get();
    return platform ? platform->transform()->position() : Vector3::zero();
}

Vector3 SectionController::GetLootableEggPosition() const {
    const LootableController* egg = GetFirstLootableEgg();
    return egg ? egg->transform()->position() : Vector3::zero();
}

LootableController* SectionController::GetFirstLootableEgg() const {
    for (const auto& egg : initialLootableEggs_)
        if (LootableController* e = egg.get()) return e;
    return nullptr;
}

}  // namespace game
