/*
 * Works out an upgrade track's price, income and effect from its level and base values, without
 * storing any result. The three growth methods share one linear formula, so a track changes only
 * through its fields. The other methods derive a displayed percentage and a major step, and
 * compare two records.
 */
#include "game/progress/UpgradeModel.h"

#include <cmath>
#include <cstring>

namespace game {

// With base 10, multiplier 0.5 and level 4 this is 10 + 10 * (0.5 * 4) = 30.
float UpgradeModel::GetCurrentUpgradePrice() const {
    const float level = static_cast<float>(upgradeLevel);
    return upgradeBasePrice + upgradeBasePrice * (upgradePriceMultiplier * level);
}

float UpgradeModel::GetCurrentIncome() const {
    const float level = static_cast<float>(upgradeLevel);
    return upgradeBaseIncome + upgradeBaseIncome * (upgradeIncomeMultiplier * level);
}

float UpgradeModel::GetCurrentSpeed() const {
    if (upgradeLevel == 0) return upgradeBaseSpeed;
    const float level = static_cast<float>(upgradeLevel);
    return upgradeBaseSpeed + upgradeBaseSpeed * (upgradeSpeedMultiplier * level);
}

// A multiplier of 1.25 gives 0.25 * 1000 / 100 = 2.5, floored to 2; below 1 the result is
// negative.
int32_t UpgradeModel::GetSpeedIncrementStepPowered() const {
    const float v = ((upgradeSpeedMultiplier - 1.0f) * 1000.0f) / 100.0f;
    const double f = std::floor(static_cast<double>(v));
    // The platform's float-to-int conversion gives the smallest integer for anything it cannot
    // represent; in C++ that conversion would be undefined, so it is spelled out.
    if (!(f >= -2147483648.0 && f <= 2147483647.0)) return INT32_MIN;
    return static_cast<int32_t>(f);
}

int32_t UpgradeModel::GetMajorStepLevel() const {
    const int32_t s = majorUpgradeStep;
    if (upgradeLevel < s) return 0;
    // The 64-bit product cannot overflow for a large step. A step of 0 also returns here or above,
    // so the division never sees zero.
    if (static_cast<int64_t>(upgradeLevel) >= 50 * static_cast<int64_t>(s)) return s;
    return upgradeLevel / s;
}

bool UpgradeModel::SameStoredFields(const UpgradeModel& o) const {
    // Comparing bits lets a NaN equal an identical NaN, and tells 0.0 from -0.0.
    auto bits = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return upgradeType == o.upgradeType && upgradableItemID == o.upgradableItemID && upgradeLevel == o.upgradeLevel &&
           majorUpgradeStep == o.majorUpgradeStep && bits(upgradeBasePrice, o.upgradeBasePrice) &&
           bits(upgradePriceMultiplier, o.upgradePriceMultiplier) && bits(upgradeBaseIncome, o.upgradeBaseIncome) &&
           bits(upgradeIncomeMultiplier, o.upgradeIncomeMultiplier) && bits(upgradeBaseSpeed, o.upgradeBaseSpeed) &&
           bits(upgradeSpeedMultiplier, o.upgradeSpeedMultiplier);
}

}  // namespace game
