/*
 * Keeps the progress in memory and moves it between the game and one save file. Start reads the
 * first-launch flag, and the load step then settles what happens to the file on disk: take its
 * contents, move it aside, or leave it alone and play with fresh progress. That decision is kept
 * in mayWriteFile_, which Save() obeys, so loading has to come before saving. The money,
 * experience and record methods change memory, and their changes reach the disk when a later
 * Save() encodes the fields.
 */
#include "game/progress/DataManager.h"


#include "engine/log/Debug.h"
#include "engine/log/LogText.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/progress/UpgradesManager.h"

namespace game {

using engine::Debug;
using engine::FileUtil;
using engine::LogText;

void DataManager::Init() {
    // Set first, so the flag already holds true while the base Init() runs.
    persistOnSceneLoad = true;
    MonoSingleton::Init();
}

std::string DataManager::SaveFilePath() const {
    return engine::Application::persistentDataPath() + "/" + fileName_ + ".dat";
}

void DataManager::Start() {
    // Only a preference store that was read whole and lacks the flag (or holds 0) makes a first
    // launch. When the flag cannot be read (the preferences are damaged or gone) the save decides.
    int32_t flag = 0;
    const auto state = engine::PlayerPrefs::TryGetInt(KEY_FIRST_LAUNCH, flag);
    // Unknown leaves firstLaunch_ false, so the load step tries the file instead of moving it
    // aside. Present with 1 also gives false; Absent, or Present with 0, gives true.
    firstLaunchUnknown_ = state == engine::PlayerPrefs::KeyState::Unknown;
    firstLaunch_ = state == engine::PlayerPrefs::KeyState::Absent ||
                   (state == engine::PlayerPrefs::KeyState::Present && flag == 0);
    currentMoney_ = LoadDataAndGetCurrentMoney();
    // This has to follow the load, because until then currentUpgradeModels_ is null.
    if (UpgradesManager* upgrades = UpgradesManager::instance()) upgrades->InitCurrentUpgrades();
}

void DataManager::OnApplicationPause(bool) {
    // Save() has its own guard, but that one allows writing once an empty file was found. loaded_
    // is still false in that case and holds back this call, as it does on focus loss and quit.
    if (loaded_) Save();
}

void DataManager::OnApplicationFocus(bool focused) {
    if (!focused && loaded_) Save();
}

// Its own quit step: saves, and keeps the registration (the shared step would clear it).
void DataManager::OnApplicationQuit() {
    if (loaded_) Save();
}

float DataManager::LoadDataAndGetCurrentMoney() {
    const std::string path = SaveFilePath();
    // The kind is tested before the launch state, so a folder at this path is held even on a first
    // launch, where the next branch would rename it.
    const std::string nonRegular = FileUtil::NonRegularKind(path);
    if (!nonRegular.empty()) {
        // A folder, FIFO or device is nobody's save: never opened, renamed or written over.
        HoldFile(path, "it is " + nonRegular + ", not a regular file");
    } else if (firstLaunch_ && FileUtil::Exists(path)) {
        // A first launch that finds a save (the store was cleared): keep the newest such copy.
        mayWriteFile_ = MoveAside(path, ".bak", "save file found on a first launch");
        // MoveAside has logged the failure already, so the Save() inside CreateFreshProgress()
        // returns silently.
        if (!mayWriteFile_) holdReported_ = true;
    } else if (!firstLaunch_) {
        std::string why;
        // Cases that leave the switch with break go on to CreateFreshProgress() below. Missing
        // allows its first write, while a held file makes that Save() return without writing.
        switch (FileUtil::ReadRegular(path, kMaxSaveFileBytes, buffer_, &why)) {
            case FileUtil::ReadStatus::Missing: mayWriteFile_ = true; break;
            case FileUtil::ReadStatus::NotRegular:
            case FileUtil::ReadStatus::TooLarge:
            case FileUtil::ReadStatus::Unreadable: HoldFile(path, why); break;
            case FileUtil::ReadStatus::Ok: {
                if (buffer_.empty()) {
                    // Nothing to read: the balance starts at 0 and no automatic save happens this run.
                    EnsureListsPresent();
                    mayWriteFile_ = true;
                    return 0;
                }
                GameData data;
                // Decoding fills a local object, so a failure leaves the progress fields of this
                // class as they were.
                const engine::NrbfStatus st = format_.Decode(buffer_, data);
                if (st.ok()) {
                    currentMoneyMultiplier_ = data.moneyMultiplier;
                    currentGameExperience_ = data.currentGameExperience;
                    storedPetDatas_ = data.storedPetDatas;
                    currentMoney_ = data.currentMoney;
                    currentUpgradeModels_ = data.currentUpgradeModels;
                    totalEquippingSlotsUnlocked_ = data.totalEquippingSlotsUnlocked;
                    storedEggPlatformDatas_ = data.storedEggPlatformDatas;
                    storedLootableDatas_ = data.storedLootableDatas;
                    // A list stored as null decodes to a null pointer, and SaveLootableData()
                    // would then ignore the records it is given.
                    EnsureListsPresent();
                    mayWriteFile_ = true;
                    loaded_ = true;
                    if (firstLaunchUnknown_) {
                        Debug::LogWarning("The first-launch flag could not be read from the preferences; the save file "
                                          "was found and loaded, and the flag is set again.");
                        engine::PlayerPrefs::SetInt(KEY_FIRST_LAUNCH, 1);
                    }
                    return currentMoney_;
                }
                // Only bytes that were read and do not decode are moved aside.
                Debug::LogError("The save file " + LogText::Quote(path) + " cannot be loaded (" + LogText::Escape(st.reason()) +
                                "); starting with fresh progress.");
                mayWriteFile_ = MoveAside(path, ".corrupt-" + FileUtil::UtcStamp(), "unreadable save file");
                if (!mayWriteFile_) holdReported_ = true;
                break;
            }
        }
    } else {
        // A first launch with nothing at the path: there is no older save to keep, so writing is
        // allowed at once.
        mayWriteFile_ = true;
    }

    CreateFreshProgress();
    loaded_ = true;
    // Start assigns this result to currentMoney_: 7.5 unless setInitialMoneyAmount() changed it.
    return initialMoneyAmount_;
}

void DataManager::HoldFile(const std::string& path, const std::string& why) {
    Debug::LogError("The save file " + LogText::Quote(path) + " cannot be read (" + LogText::Escape(why) +
                    "); it is left as it is and this run plays without saving.");
    mayWriteFile_ = false;
    holdReported_ = true;
}

// Needs mayWriteFile_ settled beforehand, since it ends in a Save(). The flag goes to the
// preferences even when the file is held, so the next start tries to read that file again instead
// of taking the run for a first launch.
void DataManager::CreateFreshProgress() {
    firstLaunch_ = false;
    engine::PlayerPrefs::SetInt(KEY_FIRST_LAUNCH, 1);
    currentMoneyMultiplier_ = 1;
    currentGameExperience_ = 0;
    storedPetDatas_ = MakeRecordList<StoredPetData>();
    currentUpgradeModels_ = MakeRecordList<UpgradeModel>();
    storedEggPlatformDatas_ = MakeRecordList<StoredEggPlatformData>();
    storedLootableDatas_ = MakeRecordList<StoredLootableData>();
    totalEquippingSlotsUnlocked_ = 1;
    // The balance is assigned by the start step after this returns, so this first file records the
    // balance held before loading; the starting balance reaches the file with the next save.
    Save();
}

void DataManager::EnsureListsPresent() {
    if (!storedPetDatas_) storedPetDatas_ = MakeRecordList<StoredPetData>();
    if (!currentUpgradeModels_) currentUpgradeModels_ = MakeRecordList<UpgradeModel>();
    if (!storedEggPlatformDatas_) storedEggPlatformDatas_ = MakeRecordList<StoredEggPlatformData>();
    if (!storedLootableDatas_) storedLootableDatas_ = MakeRecordList<StoredLootableData>();
}

bool DataManager::MoveAside(const std::string& path, const std::string& suffix, const char* why) {
    // A .bak replaces the last one; a .corrupt copy never replaces another.
    std::string target = path + suffix;
    // If both path.corrupt-S and path.corrupt-S-1 exist, the loop passes n = 1 and stops with
    // path.corrupt-S-2. A .bak skips the loop and is renamed straight over an older copy.
    if (suffix != ".bak")
        for (int n = 1; FileUtil::Exists(target); ++n) target = path + suffix + "-" + std::to_string(n);
    const std::string err = FileUtil::Rename(path, target);
    if (!err.empty()) {
        Debug::LogError(std::string("Cannot move the ") + why + " " + LogText::Quote(path) + " aside (" + err +
                        "); it is left as it is and this run plays without saving.");
        return false;
    }
    Debug::LogWarning(std::string("The ") + why + " was kept as " + LogText::Quote(target) + ".");
    return true;
}

void DataManager::Save() {
    // Turns away a Save() reached from within a running one, which would otherwise refill buffer_
    // while it is in use. Being a plain bool, it covers nested calls on one thread.
    if (isBusy_) return;
    if (!mayWriteFile_) {
        // A file held this run was reported once when it was found.
        if (!holdReported_)
            Debug::LogWarning("DataManager.Save: the save file on disk has not been loaded or moved aside; nothing written.");
        return;
    }
    isBusy_ = true;
    GameData data;
    data.currentMoney = currentMoney_;
    data.moneyMultiplier = currentMoneyMultiplier_;
    data.currentGameExperience = currentGameExperience_;
    // The lists are shared with data, not duplicated, so the encoder sees the records as they
    // stand now.
    data.storedPetDatas = storedPetDatas_;
    data.currentUpgradeModels = currentUpgradeModels_;
    data.totalEquippingSlotsUnlocked = totalEquippingSlotsUnlocked_;
    data.storedEggPlatformDatas = storedEggPlatformDatas_;
    data.storedLootableDatas = storedLootableDatas_;
    engine::NrbfStatus st = format_.Encode(data, buffer_);
    if (!st.ok()) {
        Debug::LogError("Cannot encode the progress: " + st.reason());
    } else {
        // The folder may have been removed while the game ran.
        engine::Application::EnsurePersistentDataFolder();
        const std::string err = FileUtil::ReplaceRegular(SaveFilePath(), buffer_.data(), buffer_.size());
        // A failed write leaves mayWriteFile_ true, so the next Save() tries again with the values
        // of that moment.
        if (!err.empty()) Debug::LogError("Cannot write the save file: " + LogText::Escape(err));
    }
    isBusy_ = false;
}

float DataManager::AddMoney(float _amount) {
    const float sum = currentMoney_ + _amount;
    // With a balance of 5, adding -7.5 gives -2.5 and stores 0. The shortfall is not reported, so
    // a caller that must know whether a price can be paid has to compare first.
    currentMoney_ = sum <= 0 ? 0.0f : sum;
    return currentMoney_;
}

float DataManager::AddGameExperience(float exp) {
    currentGameExperience_ += exp;
    return currentGameExperience_;
}

RecordListRef<StoredPetData> DataManager::GetPetData() {
    if (!storedPetDatas_) storedPetDatas_ = MakeRecordList<StoredPetData>();
    return storedPetDatas_;
}

std::shared_ptr<StoredEggPlatformData> DataManager::GetEggPlatformData(PetTier _platformType) {
    if (!storedEggPlatformDatas_) storedEggPlatformDatas_ = MakeRecordList<StoredEggPlatformData>();
    // The stored record itself is returned, so a caller that changes it changes what the next
    // Save() writes.
    for (const auto& rec : *storedEggPlatformDatas_)
        if (rec && rec->platformType == _platformType) return rec;
    return nullptr;
}

void DataManager::AddOrUpdateEggPlatformData(const std::shared_ptr<StoredEggPlatformData>& _dataToAddUpdate) {
    if (!_dataToAddUpdate) return;
    if (!storedEggPlatformDatas_) storedEggPlatformDatas_ = MakeRecordList<StoredEggPlatformData>();
    for (const auto& rec : *storedEggPlatformDatas_) {
        if (rec && rec->platformType == _dataToAddUpdate->platformType) {
            // When the caller passes the stored record itself, its values are already in place and
            // there is nothing to copy.
            if (rec != _dataToAddUpdate) {
                rec->lastCollectedTime = _dataToAddUpdate->lastCollectedTime;
                rec->collectedCount = _dataToAddUpdate->collectedCount;
            }
            return;
        }
    }
    // The argument itself joins the list, so later changes the caller makes to it are saved too.
    storedEggPlatformDatas_->push_back(_dataToAddUpdate);
}

RecordListRef<StoredLootableData> DataManager::GetStoredLootableDatas(int32_t _sectionID) const {
    if (_sectionID < 0 || !storedLootableDatas_) return nullptr;
    // The list is new but its records are the stored ones: adding to it does not affect the save,
    // changing a record does. A section without records gives an empty list, not null.
    auto result = MakeRecordList<StoredLootableData>();
    for (const auto& rec : *storedLootableDatas_)
        if (rec && rec->sectionID == _sectionID) result->push_back(rec);
    return result;
}

void DataManager::SaveLootableData(const std::shared_ptr<StoredLootableData>& _storedLootableData) {
    // Unlike AddOrUpdateEggPlatformData(), this does not create a missing list, so a call made
    // before the load has no effect.
    if (!storedLootableDatas_ || !_storedLootableData) return;
    for (const auto& rec : *storedLootableDatas_) {
        // Both numbers must match: lootable 3 of section 1 and lootable 3 of section 2 are
        // separate records.
        if (rec && rec->sectionID == _storedLootableData->sectionID &&
            rec->lootableID == _storedLootableData->lootableID) {
            rec->isCollected = _storedLootableData->isCollected;
            return;
        }
    }
    storedLootableDatas_->push_back(_storedLootableData);
}

}  // namespace game
