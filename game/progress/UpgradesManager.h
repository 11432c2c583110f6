// UpgradesManager: the upgrade tracks. Holds the designers' base definitions and the names and
// icons per kind, adopts the player's tracks from the save (the very list DataManager writes), makes
// missing tracks from their base definitions, and tells `_OnModelUpgrade` about every purchase.
// Survives scene loads. Its start step does nothing: DataManager's start step calls
// InitCurrentUpgrades right after loading.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Action.h"
#include "game/core/MonoSingleton.h"
#include "game/progress/RecordList.h"
#include "game/progress/UpgradeModel.h"
#include "game/progress/UpgradeUIModel.h"

namespace game {

class UpgradesManager : public MonoSingleton<UpgradesManager> {
public:
    static constexpr const char* kClassName = "UpgradesManager";
    static constexpr int32_t kDefaultBaseMajorUpgradeStep = 3;

    // Told after every purchase with the track, synchronously inside DidUpgrade.
    engine::Action<UpgradeModel&> _OnModelUpgrade;
    // Designer-set: majorUpgradeStep of new tracks (1 to 5), and the base definitions.
    int32_t baseMajorUpgradeStep = kDefaultBaseMajorUpgradeStep;
    std::vector<UpgradeModel> baseUpgradeModels;

    // Designer-set names and icons per kind; should hold at least one entry.
    void setUpgradeUIModels(std::vector<UpgradeUIModel> models) { upgradeUIModels_ = std::move(models); }
    const std::vector<UpgradeUIModel>& upgradeUIModels() const { return upgradeUIModels_; }

    // Adopts DataManager's upgrade list: refills the display part of each saved track, or, for an
    // empty list, makes a track of every base definition. Called once, by DataManager's start step.
    void InitCurrentUpgrades();
    // The current track of (type, item), made from its base definition when missing; none (and an
    // error logged) when there is no such base definition.
    std::shared_ptr<UpgradeModel> AddUpgradeData(UpgradeType upgradeType, int32_t itemID);
    // A purchase: one level up, listeners told, the track returned; none when no track matches.
    // Charges nothing (the caller has already paid).
    std::shared_ptr<UpgradeModel> DidUpgrade(UpgradeType upgradeType, int32_t itemID);
    // The first current track with that item id / of that kind, or none.
    std::shared_ptr<UpgradeModel> GetUpgradeData(int32_t itemID) const;
    std::shared_ptr<UpgradeModel> GetUpgradeData(UpgradeType _upgradeType) const;
    // The current tracks; none when the list is missing or empty.
    RecordListRef<UpgradeModel> GetCurrentUpgradeModels() const;
    // The first entry of that kind; the table's first entry when none matches (empty when the table is).
    UpgradeUIModel GetUpgradeUIModel(UpgradeType _upgradeType) const;

private:
    std::vector<UpgradeUIModel> upgradeUIModels_;
    RecordListRef<UpgradeModel> currentUpgradeModels_;
};

}  // namespace game
