// Progress of typical shapes for save tests and benchmarks, and a deep comparison.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "game/progress/GameData.h"

namespace game::fixtures {

// The four lists exist but hold nothing, which a comparison keeps apart from lists that are not
// there. Progress() pushes straight through these references, so they must be made here first.
inline GameData FreshProgress() {
    GameData d;
    d.moneyMultiplier = 1;
    d.totalEquippingSlotsUnlocked = 1;
    d.storedPetDatas = MakeRecordList<StoredPetData>();
    d.currentUpgradeModels = MakeRecordList<UpgradeModel>();
    d.storedEggPlatformDatas = MakeRecordList<StoredEggPlatformData>();
    d.storedLootableDatas = MakeRecordList<StoredLootableData>();
    return d;
}

// Only the level varies between tracks; the rest are fixed inputs to the price, income and speed
// formulas. A level 7 track costs 100 + 100 * (0.5 * 7) = 450.
inline UpgradeModel Track(UpgradeType type, int32_t item, int32_t level) {
    UpgradeModel u;
    u.upgradeType = type;
    u.upgradableItemID = item;
    u.upgradeLevel = level;
    u.majorUpgradeStep = 3;
    u.upgradeBasePrice = 100;
    u.upgradePriceMultiplier = 0.5f;
    u.upgradeBaseIncome = 1;
    u.upgradeIncomeMultiplier = 0.1f;
    u.upgradeBaseSpeed = 10;
    u.upgradeSpeedMultiplier = 0.2f;
    return u;
}

// `pets` pet records, 2 upgrade tracks, 4 egg platforms, `eggs` scattered-egg records.
inline GameData Progress(int pets, int eggs) {
    GameData d = FreshProgress();
    d.currentMoney = 12345.67f;
    d.currentGameExperience = 3.5f;
    d.totalEquippingSlotsUnlocked = 3;
    // i / 4 and i % 4 together give each pet its own index and tier pair. Pet 5 becomes index 1,
    // tier 1, unlocked, amount 0, farming 1.
    for (int i = 0; i < pets; ++i)
        d.storedPetDatas->push_back(std::make_shared<StoredPetData>(
            StoredPetData{i / 4, static_cast<PetTier>(i % 4), i % 3 != 0, i % 5, i % 2}));
    d.currentUpgradeModels->push_back(std::make_shared<UpgradeModel>(Track(UpgradeType::Damage, 0, 7)));
    d.currentUpgradeModels->push_back(std::make_shared<UpgradeModel>(Track(UpgradeType::Magnet, 1, 2)));
    // Odd platforms carry a time text and even ones an empty string, so both forms occur. The
    // digit of t completes the seconds after a literal 0, which works only while t stays below 10.
    for (int t = 0; t < 4; ++t)
        d.storedEggPlatformDatas->push_back(std::make_shared<StoredEggPlatformData>(StoredEggPlatformData{
            static_cast<PetTier>(t), t % 2 ? "12/30/2026 01:45:0" + std::to_string(t) : std::string(), t}));
    for (int i = 0; i < eggs; ++i)
        d.storedLootableDatas->push_back(std::make_shared<StoredLootableData>(StoredLootableData{i / 4, i % 4, i % 3 == 0}));
    return d;
}

// 25 pets fill indices 0 to 5 in all four tiers and leave a single pet at index 6.
inline GameData TypicalProgress() { return Progress(25, 20); }
inline GameData LargeProgress() { return Progress(1000, 500); }

// The negative zero equals 0 under ==, so only a bitwise comparison notices when its sign is lost.
// The slot count is negative to cover signed values.
inline GameData EmptyListProgress() {
    GameData d = FreshProgress();
    d.currentMoney = -0.0f;
    d.moneyMultiplier = 2.5f;
    d.totalEquippingSlotsUnlocked = -4;
    return d;
}

// Starts from a plain GameData instead of FreshProgress(), so no list is assigned.
inline GameData NullListProgress() {
    GameData d;
    d.currentMoney = 99.5f;
    return d;
}

// Records are compared by position, so the same records in another order differ. A missing list
// matches only another missing list, never an empty one.
template <class T, class Eq>
bool SameList(const RecordListRef<T>& a, const RecordListRef<T>& b, Eq eq) {
    if (!a || !b) return !a && !b;
    if (a->size() != b->size()) return false;
    for (size_t i = 0; i < a->size(); ++i) {
        const auto& x = (*a)[i];
        const auto& y = (*b)[i];
        // A null record fails the comparison even when both sides are null there; eq therefore
        // gets real records only.
        if (!x || !y || !eq(*x, *y)) return false;
    }
    return true;
}

// Unlike ==, this tells 0.0 from -0.0 and accepts a NaN with the same bits.
inline bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Upgrade tracks go through SameStoredFields, so a difference it does not look at passes unnoticed
// here. The other records use their own ==.
inline bool SameProgress(const GameData& a, const GameData& b) {
    auto eq = [](const auto& x, const auto& y) { return x == y; };
    return SameBits(a.currentMoney, b.currentMoney) && SameBits(a.moneyMultiplier, b.moneyMultiplier) &&
           SameBits(a.currentGameExperience, b.currentGameExperience) &&
           a.totalEquippingSlotsUnlocked == b.totalEquippingSlotsUnlocked &&
           SameList(a.storedPetDatas, b.storedPetDatas, eq) &&
           SameList(a.currentUpgradeModels, b.currentUpgradeModels,
                    [](const UpgradeModel& x, const UpgradeModel& y) { return x.SameStoredFields(y); }) &&
           SameList(a.storedEggPlatformDatas, b.storedEggPlatformDatas, eq) &&
           SameList(a.storedLootableDatas, b.storedLootableDatas, eq);
}

}  // namespace game::fixtures
