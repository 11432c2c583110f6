/*
 * Keeps the player's upgrade tracks in the list shared with DataManager, so a new track or a
 * raised level is already in the data to be saved. InitCurrentUpgrades must run first: until it
 * sets the list, adding, purchasing and looking up tracks all return null. Tracks are matched by
 * kind and item id, and null entries in the list are skipped.
 */
#include "game/progress/UpgradesManager.h"

#include "engine/log/Debug.h"
#include "game/progress/DataManager.h"

namespace game {

void UpgradesManager::InitCurrentUpgrades() {
    DataManager* data = DataManager::instance();
    currentUpgradeModels_ = data ? data->GetCurrentUpgradeDataModels() : nullptr;
    if (!currentUpgradeModels_) {
        engine::Debug::LogWarning("UpgradesManager: no upgrade list has been loaded; the tracks will not be saved.");
        // A private list keeps upgrades working for this session although DataManager does not
        // hold it.
        currentUpgradeModels_ = MakeRecordList<UpgradeModel>();
    }
    // Saved tracks keep their own prices, multipliers and major step; only the name and icon are
    // refreshed, so edited base definitions do not alter them.
    if (!currentUpgradeModels_->empty()) {
        // Base definitions added to the game after the save was made do not become tracks.
        for (const auto& track : *currentUpgradeModels_)
            if (track) track->upgradeUIModel = GetUpgradeUIModel(track->upgradeType);
        return;
    }
    // Two base definitions with the same kind and item id yield one track, because the second call
    // finds the first.
    for (const UpgradeModel& base : baseUpgradeModels) AddUpgradeData(base.upgradeType, base.upgradableItemID);
}

std::shared_ptr<UpgradeModel> UpgradesManager::AddUpgradeData(UpgradeType upgradeType, int32_t itemID) {
    if (!currentUpgradeModels_) return nullptr;
    for (const auto& track : *currentUpgradeModels_)
        if (track && track->upgradeType == upgradeType && track->upgradableItemID == itemID) return track;

    const UpgradeModel* base = nullptr;
    for (const UpgradeModel& b : baseUpgradeModels)
        if (b.upgradeType == upgradeType && b.upgradableItemID == itemID) {
            base = &b;
            break;
        }
    if (!base) {
        engine::Debug::LogError("Couldn't find base model for this upgrade: " + ToString(upgradeType) +
                                " ; itemID: " + std::to_string(itemID) + " ;\nMake sure to add it!");
        return nullptr;
    }
    // The track is a separate object, so levelling it up leaves the base definition unchanged.
    auto track = std::make_shared<UpgradeModel>();
    track->upgradeType = base->upgradeType;
    track->upgradableItemID = base->upgradableItemID;
    track->upgradeLevel = base->upgradeLevel;
    track->upgradeBasePrice = base->upgradeBasePrice;
    track->upgradePriceMultiplier = base->upgradePriceMultiplier;
    track->upgradeBaseIncome = base->upgradeBaseIncome;
    track->upgradeIncomeMultiplier = base->upgradeIncomeMultiplier;
    track->upgradeBaseSpeed = base->upgradeBaseSpeed;
    track->upgradeSpeedMultiplier = base->upgradeSpeedMultiplier;
    // The major step comes from the manager's setting; the value in the base definition is
    // ignored.
    track->majorUpgradeStep = baseMajorUpgradeStep;
    track->upgradeUIModel = GetUpgradeUIModel(upgradeType);
    currentUpgradeModels_->push_back(track);
    return track;
}

std::shared_ptr<UpgradeModel> UpgradesManager::DidUpgrade(UpgradeType upgradeType, int32_t itemID) {
    if (!currentUpgradeModels_) return nullptr;
    for (const auto& track : *currentUpgradeModels_) {
        if (track && track->upgradeType == upgradeType && track->upgradableItemID == itemID) {
            ++track->upgradeLevel;
            const std::shared_ptr<UpgradeModel> keep = track;  // a listener may change the list
            // Listeners see the level already raised, so the track's price is now that of the
            // following purchase. Returning straight after means the loop never resumes over a
            // list they changed.
            _OnModelUpgrade.Invoke(*keep);
            return keep;
        }
    }
    return nullptr;
}

// The kind is not checked: if a Damage and a Magnet track share an item id, the one earlier in the
// list is returned.
std::shared_ptr<UpgradeModel> UpgradesManager::GetUpgradeData(int32_t itemID) const {
    if (!currentUpgradeModels_) return nullptr;
    for (const auto& track : *currentUpgradeModels_)
        if (track && track->upgradableItemID == itemID) return track;
    return nullptr;
}

std::shared_ptr<UpgradeModel> UpgradesManager::GetUpgradeData(UpgradeType _upgradeType) const {
    if (!currentUpgradeModels_) return nullptr;
    for (const auto& track : *currentUpgradeModels_)
        if (track && track->upgradeType == _upgradeType) return track;
    return nullptr;
}

// An empty list is reported as null, so callers need a single check before iterating.
RecordListRef<UpgradeModel> UpgradesManager::GetCurrentUpgradeModels() const {
    if (!currentUpgradeModels_ || currentUpgradeModels_->empty()) return nullptr;
    return currentUpgradeModels_;
}

UpgradeUIModel UpgradesManager::GetUpgradeUIModel(UpgradeType _upgradeType) const {
    for (const UpgradeUIModel& m : upgradeUIModels_)
        if (m.upgradeType == _upgradeType) return m;
    // The fallback entry keeps its own upgradeType, which differs from the kind asked for.
    if (!upgradeUIModels_.empty()) return upgradeUIModels_.front();
    return UpgradeUIModel{};
}

}  // namespace game
