// DataManager: holds the player's progress in memory and writes all of it, every time, to one
// MS-NRBF file in the persistent data folder ("loc_gd_v2_3.dat"). It survives scene loads.
//
// Lifecycle:
//   Start (runs before every other start step: startOrder kStartOrder) — reads "key_firstLaunch",
//     loads the file or creates fresh progress, then hands the upgrade list to UpgradesManager.
//   OnApplicationPause (either value), OnApplicationFocus(false), OnApplicationQuit — Save() once
//     the progress is loaded. Its own quit step: the registration is not cleared at quit.
//
// Ownership: the four lists (and their records) are shared objects. PetManager and UpgradesManager
// keep the very same list objects and change records in place, so the next Save() writes it all.
// After a load every list is present (empty if the file had none).
//
// The file is never left broken and never lost:
//   - Save() replaces it atomically (temporary file in the same folder, flush, rename); a data
//     folder removed while the game runs is made again first. A failed write logs an error and
//     leaves the memory and the old file as they were. A temporary file left by a killed write is
//     never read and is replaced by the next write.
//   - Only a preference store read whole that lacks "key_firstLaunch" (or holds 0) is a first
//     launch. Damaged or missing preferences leave the flag unknown: a save that is there is
//     loaded (and the flag set again), never moved aside because of the preferences.
//   - A first launch that finds a file keeps it as "loc_gd_v2_3.dat.bak" (the newest replaces the
//     last) before starting fresh.
//   - A file that cannot be read (permission denied, over kMaxSaveFileBytes, a folder, FIFO or
//     device, also through a link) is left where it is: one error line, and this run plays in
//     memory without writing over it. Its kind and size are checked before it is opened.
//   - Bytes that were read and do not decode (or whose root is no GameData) are renamed aside to
//     "loc_gd_v2_3.dat.corrupt-<UTC stamp>", logged, and the game goes on with fresh progress.
//     If the file cannot be moved, nothing is written over it this run.
//   - Save() before the start step has dealt with the file on disk writes nothing.
// Text from files and paths is escaped before it is logged.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/MonoSingleton.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataFormat.h"

namespace game {

class DataManager : public MonoSingleton<DataManager> {
public:
    static constexpr const char* kClassName = "DataManager";
    static constexpr const char* KEY_FIRST_LAUNCH = "key_firstLaunch";
    static constexpr const char* kDefaultFileName = "loc_gd_v2_3";
    static constexpr float kDefaultInitialMoneyAmount = 7.5f;
    static constexpr int kStartOrder = -1000;
    // A save of 1,000 pets and 500 scattered eggs is about 54 KB and the game has far fewer: 4 MiB
    // leaves a wide margin while keeping what a hostile file can make the reader hold small.
    // A larger file is not read (nor moved, nor written over) this run.
    static constexpr size_t kMaxSaveFileBytes = 4u << 20;

    void Init() override;

    // --- Saving and loading ------------------------------------------------------------------
    // Writes the whole progress now; does nothing while a write is in progress.
    void Save();
    // Reads the file or creates fresh progress; returns the balance to use. The start step's.
    float LoadDataAndGetCurrentMoney();
    // persistentDataPath + "/" + fileName + ".dat"
    std::string SaveFilePath() const;

    // --- Money and experience ----------------------------------------------------------------
    float GetCurrentMoney() const { return currentMoney_; }
    // Adds (or spends) and returns the new balance, which never goes below 0.
    float AddMoney(float _amount);
    float GetCurrentExperience() const { return currentGameExperience_; }
    float AddGameExperience(float exp);
    void UpdateMoneyMultiplier(float multiplier) { currentMoneyMultiplier_ = multiplier; }
    // The balance field itself, which MoneyManager keeps floored at 0.
    float currentMoney() const { return currentMoney_; }
    void setCurrentMoney(float value) { currentMoney_ = value; }
    float currentMoneyMultiplier() const { return currentMoneyMultiplier_; }
    float currentGameExperience() const { return currentGameExperience_; }

    // --- Records -----------------------------------------------------------------------------
    // The pet list, created empty when there is none yet.
    RecordListRef<StoredPetData> GetPetData();
    // The upgrade list held now (null before the load).
    RecordListRef<UpgradeModel> GetCurrentUpgradeDataModels() const { return currentUpgradeModels_; }
    int32_t GetTotalEquippingSlotsUnlocked() const { return totalEquippingSlotsUnlocked_; }
    void SetTotalEquippingSlotsUnlocked(int32_t initialEquipSlotsUnlocked) {
        totalEquippingSlotsUnlocked_ = initialEquipSlotsUnlocked;
    }
    // The first stored record of that tier, or none (the list is created empty when missing).
    std::shared_ptr<StoredEggPlatformData> GetEggPlatformData(PetTier _platformType);
    // Copies lastCollectedTime and collectedCount into the stored record of the same tier (which may
    // be the argument itself), or appends the argument.
    void AddOrUpdateEggPlatformData(const std::shared_ptr<StoredEggPlatformData>& _dataToAddUpdate);
    // A new list of the stored records of that section, in stored order; none for a negative section
    // or when there is no scattered-egg list.
    RecordListRef<StoredLootableData> GetStoredLootableDatas(int32_t _sectionID) const;
    // Copies isCollected into the stored record of the same (sectionID, lootableID), or appends the
    // argument. Memory only: the file follows at the next save.
    void SaveLootableData(const std::shared_ptr<StoredLootableData>& _storedLootableData);

    // --- State (tests, state dump) -----------------------------------------------------------
    bool firstLaunch() const { return firstLaunch_; }
    bool isBusy() const { return isBusy_; }
    bool loaded() const { return loaded_; }
    const RecordListRef<StoredPetData>& storedPetDatas() const { return storedPetDatas_; }
    const RecordListRef<StoredEggPlatformData>& storedEggPlatformDatas() const { return storedEggPlatformDatas_; }
    const RecordListRef<StoredLootableData>& storedLootableDatas() const { return storedLootableDatas_; }

    // --- Designer settings -------------------------------------------------------------------
    void setFileName(std::string name) { fileName_ = std::move(name); }
    const std::string& fileName() const { return fileName_; }
    void setInitialMoneyAmount(float amount) { initialMoneyAmount_ = amount; }
    float initialMoneyAmount() const { return initialMoneyAmount_; }
    void setDefaultGridWidth(int32_t width) { defaultGridWidth_ = width; }
    int32_t defaultGridWidth() const { return defaultGridWidth_; }

protected:
    void Start() override;
    int startOrder() const override { return kStartOrder; }
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void CreateFreshProgress();
    // Renames the file at `path` to `path + suffix`; false (logged) when that fails.
    bool MoveAside(const std::string& path, const std::string& suffix, const char* why);
    // Leaves a file that cannot be read where it is and keeps this run from writing over it.
    void HoldFile(const std::string& path, const std::string& why);
    void EnsureListsPresent();

    std::string fileName_ = kDefaultFileName;
    float currentMoney_ = 0;
    float currentMoneyMultiplier_ = 0;
    float initialMoneyAmount_ = kDefaultInitialMoneyAmount;
    int32_t defaultGridWidth_ = 3;
    float currentGameExperience_ = 0;
    bool firstLaunch_ = false;
    bool isBusy_ = false;
    bool loaded_ = false;
    RecordListRef<StoredPetData> storedPetDatas_;
    int32_t totalEquippingSlotsUnlocked_ = 0;
    RecordListRef<UpgradeModel> currentUpgradeModels_;
    RecordListRef<StoredEggPlatformData> storedEggPlatformDatas_;
    RecordListRef<StoredLootableData> storedLootableDatas_;

    // Whether the file on disk may be written over: only after the load step has read it, found it
    // empty or missing, or moved it aside.
    bool mayWriteFile_ = false;
    bool holdReported_ = false;       // why the file is not written was logged already
    bool firstLaunchUnknown_ = false; // the preferences could not say
    GameDataFormat format_;
    std::vector<uint8_t> buffer_;
};

}  // namespace game
