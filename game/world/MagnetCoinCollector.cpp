#include "game/world/MagnetCoinCollector.h"

#include "engine/log/Debug.h"
#include "game/progress/UpgradesManager.h"

namespace game {

void MagnetCoinCollector::Start() {
    if (!magnetTriggerColl) {
        engine::Debug::LogError("No Sphere Collider assigned!");
        return;
    }
    UpgradesManager* upgrades = UpgradesManager::instance();
    if (!upgrades) return;
    currentUpgradeModel_ = upgrades->GetUpgradeData(UpgradeType::Magnet);
    UpdateMagnetLevel();
    upgrades->_OnModelUpgrade.Add(this, [this](UpgradeModel& m) { OnModelUpgrade(m); });
    subscribed_ = true;
}

void MagnetCoinCollector::OnDestroy() {
    // The upgrades manager outlives the scene: leave no handler pointing at this sphere.
    if (subscribed_)
        if (UpgradesManager* upgrades = UpgradesManager::instance()) upgrades->_OnModelUpgrade.Remove(this);
}

void MagnetCoinCollector::UpdateMagnetLevel() {
    if (!currentUpgradeModel_ || !magnetTriggerColl) return;
    const int32_t level = currentUpgradeModel_->upgradeLevel;
    magnetTriggerColl->setRadius(level == 0 ? baseRadius : baseRadius + radiusMultiplier * static_cast<float>(level));
}

void MagnetCoinCollector::OnModelUpgrade(UpgradeModel& model) {
    if (model.upgradeType != UpgradeType::Magnet) return;
    // Keep the manager's own track (the very record the save writes); a track it does not hold is
    // kept as a copy of what was bought.
    std::shared_ptr<UpgradeModel> track;
    if (UpgradesManager* upgrades = UpgradesManager::instance()) track = upgrades->GetUpgradeData(UpgradeType::Magnet);
    currentUpgradeModel_ = track && track.get() == &model ? track : std::make_shared<UpgradeModel>(model);
    UpdateMagnetLevel();
}

}  // namespace game
