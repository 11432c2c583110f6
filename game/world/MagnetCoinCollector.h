// MagnetCoinCollector: the player's magnet sphere. Gold pickups that touch it fly to the player; its
// radius grows with the Magnet upgrade and follows every purchase at once.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"
#include "game/progress/UpgradeModel.h"

namespace game {

class MagnetCoinCollector : public engine::Component {
public:
    // Designer-set (content/gold.json "magnet").
    float baseRadius = 3.0f;        // radius at upgrade level 0
    float radiusMultiplier = 1.25f;  // radius added per level
    engine::Ref<engine::SphereCollider> magnetTriggerColl;

    // baseRadius at level 0, baseRadius + radiusMultiplier x level above; nothing without a track.
    void UpdateMagnetLevel();
    // UpgradesManager._OnModelUpgrade: a Magnet track becomes the current one.
    void OnModelUpgrade(UpgradeModel& model);

    float radius() const { return magnetTriggerColl ? magnetTriggerColl->radius() : 0.0f; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<UpgradeModel> currentUpgradeModel_;
    bool subscribed_ = false;
};

}  // namespace game
