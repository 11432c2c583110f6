// One upgrade track: a level over a base definition, with price and effect growing linearly with
// the level. The base definitions are designer content; the player's tracks are saved.
//
// Every formula is computed in single precision, with level = upgradeLevel as a float.
#pragma once

#include <cstdint>

#include "game/progress/UpgradeType.h"
#include "game/progress/UpgradeUIModel.h"

namespace game {

struct UpgradeModel {
    UpgradeType upgradeType = UpgradeType::Damage;
    int32_t upgradableItemID = 0;  // with upgradeType, identifies the track
    int32_t upgradeLevel = 0;
    int32_t majorUpgradeStep = 0;  // levels per major step
    UpgradeUIModel upgradeUIModel; // not saved; filled again after every load
    float upgradeBasePrice = 0;
    float upgradePriceMultiplier = 0;   // price growth per level, as a fraction of the base
    float upgradeBaseIncome = 0;
    float upgradeIncomeMultiplier = 0;
    float upgradeBaseSpeed = 0;         // the effect at level 0 (Damage: percent added to pet damage)
    float upgradeSpeedMultiplier = 0;   // effect growth per level, as a fraction of the base

    // base + base * (multiplier * level)
    float GetCurrentUpgradePrice() const;
    float GetCurrentIncome() const;
    // The base at level 0, otherwise as the price.
    float GetCurrentSpeed() const;
    // floor((upgradeSpeedMultiplier - 1) * 1000 / 100): the percentage the next purchase adds, as the
    // upgrade panel shows it. The smallest 32-bit integer when that is not a finite int.
    int32_t GetSpeedIncrementStepPowered() const;
    // 0 below one major step, majorUpgradeStep from 50 steps on, otherwise level / step.
    int32_t GetMajorStepLevel() const;

    // The saved fields only (the display part is not part of the record's identity).
    bool SameStoredFields(const UpgradeModel& other) const;
};

}  // namespace game
