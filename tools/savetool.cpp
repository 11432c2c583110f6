// savetool: look inside a save file.
//   savetool dump FILE    prints the decoded GameData as JSON (exit 0), or the reason it is no save (exit 1)
//   savetool check FILE   exit 0 for a valid save; exit 1 with the reason for a bad one
//   savetool make FILE    writes a save from JSON on stdin, in dump's shape: currentMoney,
//                         totalEquippingSlotsUnlocked, storedPetDatas and storedLootableDatas are read
//                         (absent: 0, empty); the other lists are written empty. Exit 1 with the reason for bad JSON.
// Bad arguments: exit 2.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/LogText.h"
#include "engine/platform/FileUtil.h"
#include "game/progress/DataManager.h"
#include "game/progress/GameDataFormat.h"

namespace {

// Field order as in the file.
using json = nlohmann::ordered_json;
using namespace game;

// The float's shortest decimal form (12345.67, not 12345.669921875); a text for NaN and infinities.
json F(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

template <class T, class F>
json ListJson(const RecordListRef<T>& list, F each) {
    if (!list) return nullptr;
    json a = json::array();
    for (const auto& r : *list)
        if (r) a.push_back(each(*r));
    return a;
}

json ToJson(const GameData& d) {
    json j;
    j["currentMoney"] = F(d.currentMoney);
    j["moneyMultiplier"] = F(d.moneyMultiplier);
    j["currentGameExperience"] = F(d.currentGameExperience);
    j["storedPetDatas"] = ListJson(d.storedPetDatas, [](const StoredPetData& p) {
        return json{{"petIndex", p.petIndex}, {"petTier", ToString(p.petTier)}, {"isUnlocked", p.isUnlocked},
                    {"petAmount", p.petAmount}, {"farmingAmount", p.farmingAmount}};
    });
    j["currentUpgradeModels"] = ListJson(d.currentUpgradeModels, [](const UpgradeModel& u) {
        return json{{"upgradeType", ToString(u.upgradeType)},
                    {"upgradableItemID", u.upgradableItemID},
                    {"upgradeLevel", u.upgradeLevel},
                    {"majorUpgradeStep", u.majorUpgradeStep},
                    {"upgradeBasePrice", F(u.upgradeBasePrice)},
                    {"upgradePriceMultiplier", F(u.upgradePriceMultiplier)},
                    {"upgradeBaseIncome", F(u.upgradeBaseIncome)},
                    {"upgradeIncomeMultiplier", F(u.upgradeIncomeMultiplier)},
                    {"upgradeBaseSpeed", F(u.upgradeBaseSpeed)},
                    {"upgradeSpeedMultiplier", F(u.upgradeSpeedMultiplier)}};
    });
    j["totalEquippingSlotsUnlocked"] = d.totalEquippingSlotsUnlocked;
    j["storedEggPlatformDatas"] = ListJson(d.storedEggPlatformDatas, [](const StoredEggPlatformData& e) {
        return json{{"platformType", ToString(e.platformType)}, {"lastCollectedTime", e.lastCollectedTime},
                    {"collectedCount", e.collectedCount}};
    });
    j["storedLootableDatas"] = ListJson(d.storedLootableDatas, [](const StoredLootableData& l) {
        return json{{"sectionID", l.sectionID}, {"lootableID", l.lootableID}, {"isCollected", l.isCollected}};
    });
    return j;
}

// Empty on success, otherwise why the file is not a save. The kind and size of the file are
// checked before it is opened: a FIFO never blocks and a device is never read.
std::string Load(const std::string& path, GameData& out) {
    std::string error;
    std::vector<uint8_t> bytes;
    switch (engine::FileUtil::ReadRegular(path, DataManager::kMaxSaveFileBytes, bytes, &error)) {
        case engine::FileUtil::ReadStatus::Ok: break;
        case engine::FileUtil::ReadStatus::Missing: return "no such file";
        case engine::FileUtil::ReadStatus::TooLarge: return "too large for a save: " + error;
        default: return "cannot be read: " + error;
    }
    engine::NrbfStatus st = GameDataFormat().Decode(bytes, out);
    return st.ok() ? std::string() : st.reason();
}

int Usage() {
    std::fprintf(stderr, "usage: savetool dump FILE | savetool check FILE | savetool make FILE < JSON\n");
    return 2;
}

// Empty on success, otherwise why the JSON is no progress.
std::string FromJson(const nlohmann::json& j, GameData& d) {
    if (!j.is_object()) return "not a JSON object";
    d.currentMoney = j.value("currentMoney", 0.0f);
    d.totalEquippingSlotsUnlocked = j.value("totalEquippingSlotsUnlocked", 0);
    d.storedPetDatas = MakeRecordList<StoredPetData>();
    d.currentUpgradeModels = MakeRecordList<UpgradeModel>();
    d.storedEggPlatformDatas = MakeRecordList<StoredEggPlatformData>();
    d.storedLootableDatas = MakeRecordList<StoredLootableData>();
    for (const nlohmann::json& p : j.value("storedPetDatas", nlohmann::json::array())) {
        auto r = std::make_shared<StoredPetData>();
        r->petIndex = p.value("petIndex", 0);
        const auto tier = EnumNames<PetTier>::Find(p.value("petTier", std::string("Common")));
        if (!tier) return "unknown petTier in " + p.dump();
        r->petTier = *tier;
        r->isUnlocked = p.value("isUnlocked", false);
        r->petAmount = p.value("petAmount", 0);
        r->farmingAmount = p.value("farmingAmount", 0);
        d.storedPetDatas->push_back(std::move(r));
    }
    for (const nlohmann::json& l : j.value("storedLootableDatas", nlohmann::json::array())) {
        auto r = std::make_shared<StoredLootableData>();
        r->sectionID = l.value("sectionID", 0);
        r->lootableID = l.value("lootableID", 0);
        r->isCollected = l.value("isCollected", false);
        d.storedLootableDatas->push_back(std::move(r));
    }
    return {};
}

int Make(const std::string& path) {
    GameData data;
    std::string why;
    try {
        why = FromJson(nlohmann::json::parse(std::cin), data);
    } catch (const std::exception& e) {
        why = e.what();
    }
    std::vector<uint8_t> bytes;
    if (why.empty()) {
        engine::NrbfStatus st = GameDataFormat().Encode(data, bytes);
        if (!st.ok()) why = st.reason();
    }
    if (why.empty()) why = engine::FileUtil::WriteAtomic(path, bytes.data(), bytes.size());
    if (!why.empty()) {
        std::fprintf(stderr, "savetool make: %s\n", engine::LogText::Escape(why, 1024).c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string cmd = argv[1];
    const std::string path = argv[2];
    if (cmd == "make") return Make(path);
    if (cmd != "dump" && cmd != "check") return Usage();
    GameData data;
    const std::string why = Load(path, data);
    if (!why.empty()) {
        std::fprintf(stderr, "%s: not a valid save: %s\n", engine::LogText::Escape(path).c_str(),
                     engine::LogText::Escape(why, 1024).c_str());
        return 1;
    }
    if (cmd == "check") {
        std::printf("%s: valid save\n", engine::LogText::Escape(path).c_str());
        return 0;
    }
    std::cout << ToJson(data).dump(2, ' ', false, json::error_handler_t::replace) << "\n";
    return 0;
}
