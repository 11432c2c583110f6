// The upgrade track formulas, in single precision.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "game/progress/UpgradeModel.h"

using game::UpgradeModel;

namespace {

// Each value is base + base * (multiplier * level). At level 3 the price is 100 + 100 * 1.5 = 250,
// the speed 10 + 10 * 0.6 = 16 and the income 4 + 4 * 0.75 = 7.
TEST(UpgradeModelTest, PriceAndEffectGrowLinearlyWithTheLevel) {
    UpgradeModel m;
    m.upgradeBasePrice = 100;
    m.upgradePriceMultiplier = 0.5f;
    m.upgradeBaseSpeed = 10;
    m.upgradeSpeedMultiplier = 0.2f;
    m.upgradeBaseIncome = 4;
    m.upgradeIncomeMultiplier = 0.25f;
    struct Row { int level; float price, speed, income; };
    for (const Row& r : {Row{0, 100, 10, 4}, Row{1, 150, 12, 5}, Row{3, 250, 16, 7}, Row{5, 350, 20, 9}}) {
        m.upgradeLevel = r.level;
        EXPECT_FLOAT_EQ(m.GetCurrentUpgradePrice(), r.price) << r.level;
        EXPECT_FLOAT_EQ(m.GetCurrentSpeed(), r.speed) << r.level;
        EXPECT_FLOAT_EQ(m.GetCurrentIncome(), r.income) << r.level;
    }
    // Single precision: 0.2f * 1 is not 0.2 exactly, and the sum rounds as a float does.
    m.upgradeLevel = 1;
    // Compared exactly, so multiplying in another order or in double precision could fail here.
    EXPECT_EQ(m.GetCurrentSpeed(), 10.0f + 10.0f * (0.2f * 1.0f));
}

// The finite rows fit 10 * (multiplier - 1) cut toward zero: 1.5 gives 5, while 1.05 gives 0.5 and
// so 0. Infinities, NaN and results too large for an int32_t must give INT32_MIN, since a plain
// cast of them is undefined in C++.
TEST(UpgradeModelTest, SpeedIncrementStep) {
    struct Row { float multiplier; int32_t step; };
    const Row rows[] = {{1.5f, 5}, {1.05f, 0}, {0.1f, -9}, {1.0f, 0}, {2.0f, 10},
                        {std::numeric_limits<float>::infinity(), INT32_MIN},
                        {-std::numeric_limits<float>::infinity(), INT32_MIN},
                        {std::numeric_limits<float>::quiet_NaN(), INT32_MIN}, {1e30f, INT32_MIN}};
    UpgradeModel m;
    for (const Row& r : rows) {
        m.upgradeSpeedMultiplier = r.multiplier;
        EXPECT_EQ(m.GetSpeedIncrementStepPowered(), r.step) << r.multiplier;
    }
}

// The result is level / step in whole numbers until that reaches 50, and from there the step
// itself: 149 / 3 gives 49, but 150 / 3 is 50 and gives 3. A step of 0 gives 0 rather than
// dividing by zero.
TEST(UpgradeModelTest, MajorStepLevel) {
    struct Row { int32_t step, level, major; };
    const Row rows[] = {{3, 2, 0}, {3, 3, 1}, {3, 149, 49}, {3, 150, 3}, {3, 1000, 3},
                        {0, 0, 0}, {0, 5, 0}, {1, 49, 49}, {1, 50, 1}, {5, 12, 2}};
    UpgradeModel m;
    for (const Row& r : rows) {
        m.majorUpgradeStep = r.step;
        m.upgradeLevel = r.level;
        EXPECT_EQ(m.GetMajorStepLevel(), r.major) << r.step << "/" << r.level;
    }
}

}  // namespace
