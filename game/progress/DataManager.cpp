#include "game/progress/DataManager.h"

#include <filesystem>
#include <system_error>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/progress/UpgradesManager.h"

namespace game {

using engine::Debug;
using engine::FileUtil;

void DataManager::Init() {
    persistOnSceneLoad = true;
    MonoSingleton::Init();
}

std::string DataManager::SaveFilePath() const {
    return engine::Application::persistentDataPath() + "/" + fileName_ + ".dat";
}

void DataManager::Start() {
    firstLaunch_ = engine::PlayerPrefs::GetInt(KEY_FIRST_LAUNCH, 0) == 0;
    currentMoney_ = LoadDataAndGetCurrentMoney();
    if (UpgradesManager* upgrades = UpgradesManager::instance()) upgrades->InitCurrentUpgrades();
}

void DataManager::OnApplicationPause(bool) {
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
    const bool exists = FileUtil::Exists(path);

    if (!firstLaunch_ && exists) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        std::string reason;
        if (!ec && size == 0) {
            // Nothing to read: the balance starts at 0 and no automatic save happens this run.
            EnsureListsPresent();
            mayWriteFile_ = true;
            return 0;
        }
        if (!ec && size > kMaxSaveFileBytes) {
            reason = "the file is " + std::to_string(size) + " bytes, too large for a save";
        } else {
            std::string error;
            auto bytes = FileUtil::ReadAll(path, &error);
            if (!bytes) {
                reason = "it cannot be read: " + error;
            } else if (bytes->empty()) {
                EnsureListsPresent();
                mayWriteFile_ = true;
                return 0;
            } else {
                GameData data;
                engine::NrbfStatus st = format_.Decode(*bytes, data);
                if (st.ok()) {
                    currentMoneyMultiplier_ = data.moneyMultiplier;
                    currentGameExperience_ = data.currentGameExperience;
                    storedPetDatas_ = data.storedPetDatas;
                    currentMoney_ = data.currentMoney;
                    currentUpgradeModels_ = data.currentUpgradeModels;
                    totalEquippingSlotsUnlocked_ = data.totalEquippingSlotsUnlocked;
                    storedEggPlatformDatas_ = data.storedEggPlatformDatas;
                    storedLootableDatas_ = data.storedLootableDatas;
                    EnsureListsPresent();
                    mayWriteFile_ = true;
                    loaded_ = true;
                    return currentMoney_;
                }
                reason = st.reason();
            }
        }
        Debug::LogError("The save file " + path + " cannot be loaded (" + reason + "); starting with fresh progress.");
        mayWriteFile_ = MoveAside(path, ".corrupt-" + FileUtil::UtcStamp(), "unreadable save file");
    } else if (exists) {
        // A first launch that finds a save (the flag was lost): keep it before starting fresh.
        mayWriteFile_ = MoveAside(path, ".bak", "save file found on a first launch");
    } else {
        mayWriteFile_ = true;
    }

    CreateFreshProgress();
    loaded_ = true;
    return initialMoneyAmount_;
}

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
    // Never replace an earlier copy: pick the first free name.
    std::string target = path + suffix;
    for (int n = 1; FileUtil::Exists(target); ++n) target = path + suffix + "-" + std::to_string(n);
    const std::string err = FileUtil::Rename(path, target);
    if (!err.empty()) {
        Debug::LogError(std::string("Cannot move the ") + why + " aside (" + err +
                        "); it is left as it is and nothing will be saved over it this run.");
        return false;
    }
    Debug::LogWarning(std::string("The ") + why + " was kept as " + target + ".");
    return true;
}

void DataManager::Save() {
    if (isBusy_) return;
    if (!mayWriteFile_) {
        Debug::LogWarning("DataManager.Save: the save file on disk has not been loaded or moved aside; nothing written.");
        return;
    }
    isBusy_ = true;
    GameData data;
    data.currentMoney = currentMoney_;
    data.moneyMultiplier = currentMoneyMultiplier_;
    data.currentGameExperience = currentGameExperience_;
    data.storedPetDatas = storedPetDatas_;
    data.currentUpgradeModels = currentUpgradeModels_;
    data.totalEquippingSlotsUnlocked = totalEquippingSlotsUnlocked_;
    data.storedEggPlatformDatas = storedEggPlatformDatas_;
    data.storedLootableDatas = storedLootableDatas_;
    engine::NrbfStatus st = format_.Encode(data, buffer_);
    if (!st.ok()) {
        Debug::LogError("Cannot encode the progress: " + st.reason());
    } else {
        const std::string err = FileUtil::WriteAtomic(SaveFilePath(), buffer_.data(), buffer_.size());
        if (!err.empty()) Debug::LogError("Cannot write the save file: " + err);
    }
    isBusy_ = false;
}

float DataManager::AddMoney(float _amount) {
    const float sum = currentMoney_ + _amount;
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
    for (const auto& rec : *storedEggPlatformDatas_)
        if (rec && rec->platformType == _platformType) return rec;
    return nullptr;
}

void DataManager::AddOrUpdateEggPlatformData(const std::shared_ptr<StoredEggPlatformData>& _dataToAddUpdate) {
    if (!_dataToAddUpdate) return;
    if (!storedEggPlatformDatas_) storedEggPlatformDatas_ = MakeRecordList<StoredEggPlatformData>();
    for (const auto& rec : *storedEggPlatformDatas_) {
        if (rec && rec->platformType == _dataToAddUpdate->platformType) {
            if (rec != _dataToAddUpdate) {
                rec->lastCollectedTime = _dataToAddUpdate->lastCollectedTime;
                rec->collectedCount = _dataToAddUpdate->collectedCount;
            }
            return;
        }
    }
    storedEggPlatformDatas_->push_back(_dataToAddUpdate);
}

RecordListRef<StoredLootableData> DataManager::GetStoredLootableDatas(int32_t _sectionID) const {
    if (_sectionID < 0 || !storedLootableDatas_) return nullptr;
    auto result = MakeRecordList<StoredLootableData>();
    for (const auto& rec : *storedLootableDatas_)
        if (rec && rec->sectionID == _sectionID) result->push_back(rec);
    return result;
}

void DataManager::SaveLootableData(const std::shared_ptr<StoredLootableData>& _storedLootableData) {
    if (!storedLootableDatas_ || !_storedLootableData) return;
    for (const auto& rec : *storedLootableDatas_) {
        if (rec && rec->sectionID == _storedLootableData->sectionID &&
            rec->lootableID == _storedLootableData->lootableID) {
            rec->isCollected = _storedLootableData->isCollected;
            return;
        }
    }
    storedLootableDatas_->push_back(_storedLootableData);
}

}  // namespace game
