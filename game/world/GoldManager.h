// GoldManager: the gold pickups — a fixed pool of copies per kind, made at start two per frame, that
// broken crystals drop and the player collects. Collecting pays the pickup's value into the balance
// with the money-collect pulse. Does not survive scene loads.
//
//   GoldManager::instance()->DropGold(crystalPos, Random::Range(2, 6));   // a routine, one per frame
//
// A drop draws its kinds among those that have a pool; an exhausted pool ends the drop early. No
// pickup is created or destroyed once the pools are full.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "game/core/MonoSingleton.h"
#include "game/world/GoldModel.h"

namespace game {

// An on-screen gold indicator; self-collecting pickups fly to the first one's screen point.
struct CollectableUIItemModel {
    engine::Ref<engine::Transform> itemHolder;
    GoldType currentResType = GoldType::Coin;
};

class GoldManager : public MonoSingleton<GoldManager> {
public:
    static constexpr const char* kClassName = "GoldManager";
    static constexpr int32_t kPoolPerKind = 10;

    void Init() override;

    // Designer-set before the object starts: one base definition per kind (each kind at most once).
    std::vector<GoldModel> baseGoldModels;
    bool shouldAutoCollect = false;
    std::vector<CollectableUIItemModel> collectableUIItemModels;

    // Drops `amount` pickups at `position`, one per frame (a routine owned by the manager).
    void DropGold(engine::Vector3 position, int32_t amount);
    // Drops one pickup of a random kind at once.
    void DropGold(engine::Vector3 position);
    // The first pickup of that kind that is in its pool (switched off); null when none is.
    GoldModel* GetGoldModel(GoldType _goldType);
    // Pays a collected pickup's value and pulses the phone.
    void DidCollectDroppedItem(const GoldModel& _goldModel);
    float GetGoldValue(GoldType _goldType) const;
    int32_t GetNextGoldID() { return goldID_++; }
    bool AutoCollectResources() const { return shouldAutoCollect; }
    // Where the first pickup that is out lies; the zero vector when none is out.
    engine::Vector3 GetGoldDroppedPos() const;
    engine::Transform* GetResourceCollectTarget(GoldType _resourceType) const;
    engine::Vector3 GetResourceCollectTargetPos(GoldType resourceType) const;

    engine::Routine InitiateModels();
    engine::Routine DropGoldAmount(engine::Vector3 position, int32_t amount);

    // --- Reading (tests, state dump) ---------------------------------------------------------------
    const std::map<GoldType, std::vector<GoldModel>>& spawnedGoldModels() const { return spawnedGoldModels_; }
    bool poolsReady() const { return poolsReady_; }
    int32_t outCount() const;           // pickups switched on (in the world)
    int32_t collectedCount() const { return collectedCount_; }
    float collectedValue() const { return collectedValue_; }

protected:
    void Start() override;

private:
    // One pickup of a kind drawn among the pooled kinds, spawned at `position`; false when the
    // drawn kind's pool is exhausted (or no kind has a pool).
    bool DropOne(engine::Vector3 position);

    std::map<GoldType, std::vector<GoldModel>> spawnedGoldModels_;
    int32_t goldID_ = 0;
    bool poolsReady_ = false;
    int32_t collectedCount_ = 0;
    float collectedValue_ = 0.0f;
};

}  // namespace game
