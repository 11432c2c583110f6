// The root of the save file: the whole progress, as DataManager hands it to the writer and takes it
// back from the reader. Fields in declared order, which is also their order in the file.
#pragma once

#include <cstdint>
#include <string>

#include "game/progress/RecordList.h"
#include "game/progress/StoredEggPlatformData.h"
#include "game/progress/StoredLootableData.h"
#include "game/progress/StoredPetData.h"
#include "game/progress/UpgradeModel.h"

namespace game {

struct GameData {
    float currentMoney = 0;
    float moneyMultiplier = 0;
    float currentGameExperience = 0;
    RecordListRef<StoredPetData> storedPetDatas;
    RecordListRef<UpgradeModel> currentUpgradeModels;
    int32_t totalEquippingSlotsUnlocked = 0;
    RecordListRef<StoredEggPlatformData> storedEggPlatformDatas;
    RecordListRef<StoredLootableData> storedLootableDatas;

    std::string ToString() const { return "[GameData]"; }
};

}  // namespace game
