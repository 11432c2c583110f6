// CollectableController: one crystal. It grows at a spot with a random turn and size, takes strikes
// (spark, damage number, shrinking with the hit points lost), breaks into gold when they run out and
// grows back whole: after its respawn time once broken, or 15 s after the last strike if left
// damaged. Every strike replaces the pending "Respawn" call, so at most one is waiting.
//
// States: off (after InitCollectable) -> standing (full or damaged) -> broken (zero scale, collider
// off, waiting for "Respawn") -> standing again. A crystal is never destroyed while its section lives.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/world/CollectableModel.h"

namespace engine {
class Animator;
}

namespace game {

class HealthBarController;

class CollectableController : public engine::Component {
public:
    static constexpr float kHealDelay = 15.0f;  // a damaged crystal left alone grows back whole

    // Set-up, once, right after the copy is made: keeps the record and section, switches the crystal off.
    virtual void InitCollectable(std::shared_ptr<CollectableModel> _collectableModel, int32_t _belongsToSectionID);
    // Grows the crystal at `spawnPos` with a new turn and size and full hit points.
    virtual void SpawnCollectable(engine::Vector3 spawnPos);
    virtual bool IsAlive() const { return currentHP_ > 0; }
    // A strike: true while the crystal still stands afterwards; false when this strike broke it or
    // it was already broken (then nothing happens).
    virtual bool DoDamage(int32_t _dmg);
    // The delayed call "Respawn": off, then grown again where it stands.
    void Respawn();

    std::shared_ptr<CollectableModel> GetCollectableModel() const { return currentCollectableModel_; }
    bool IsInSameSection(int32_t _sectionID) const { return _sectionID == belongsToSectionID_; }

    // --- Reading (tests, state dump) ---------------------------------------------------------------
    int32_t currentHP() const { return currentHP_; }
    int32_t belongsToSectionID() const { return belongsToSectionID_; }
    engine::Vector3 initScale() const { return initScale_; }
    engine::Vector3 effectPos() const { return effectPos_; }

private:
    std::shared_ptr<CollectableModel> currentCollectableModel_;
    int32_t currentHP_ = 0;
    engine::Vector3 initScale_ = engine::Vector3::one();
    engine::Vector3 targetScale_;
    engine::Ref<engine::Collider> baseCollider_;
    int32_t belongsToSectionID_ = -1;
    engine::Vector3 effectPos_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<HealthBarController> healthBar_;  // shown from the first strike until the break
    int32_t HASH_HIT = 0;
};

}  // namespace game
