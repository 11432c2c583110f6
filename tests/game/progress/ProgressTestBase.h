// A fresh data folder, preference store and world for each progress test, and helpers that start
// the progress managers the way a scene does.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/FrameLoop.h"
#include "game/progress/DataManager.h"
#include "game/progress/GameDataFormat.h"
#include "game/progress/UpgradesManager.h"

namespace game::testing {

// Each test gets its own temporary folder as the data path, with empty preferences and no
// managers. A test usually prepares files and preferences first, then calls StartProgress(),
// because the managers read them as they start.
class ProgressTestBase : public ::testing::Test {
protected:
    std::string dir;

    void SetUp() override {
        engine::FrameLoop::ResetWorld();
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/shardpaws-progress-XXXXXX";
        dir = mkdtemp(tmpl);
        engine::Application::SetPersistentDataPath(dir);
        engine::Application::SetContentPath(SHARDPAWS_CONTENT_DIR);
        // Comes after the data path is set, because the preference file lives in that folder.
        engine::PlayerPrefs::DeleteAll();
        ResetSingletons();
    }
    void TearDown() override {
        engine::FrameLoop::ResetWorld();
        ResetSingletons();
        engine::PlayerPrefs::DeleteAll();
        // The folder goes last, so anything the steps above still write lands inside it and is
        // removed too.
        std::filesystem::remove_all(dir);
    }
    // Override to reset further singletons, and call this version as well.
    virtual void ResetSingletons() {
        DataManager::ResetSingletonForTests();
        UpgradesManager::ResetSingletonForTests();
    }

    // Must match the file name DataManager uses by default, or the save helpers would work on a
    // file the manager never opens.
    std::string SavePath() const { return dir + "/loc_gd_v2_3.dat"; }
    void Step() { engine::FrameLoop::Step(1.0f / 60); }

    // The level and major step are not set here; a track takes its major step from the manager
    // when it is made.
    static UpgradeModel Base(UpgradeType type, int32_t item, float price) {
        UpgradeModel m;
        m.upgradeType = type;
        m.upgradableItemID = item;
        m.upgradeBasePrice = price;
        m.upgradePriceMultiplier = 0.5f;
        m.upgradeBaseSpeed = 10;
        m.upgradeSpeedMultiplier = 1.5f;
        return m;
    }

    // An UpgradesManager with a Damage and a Magnet base definition, then a DataManager; one frame
    // runs their start steps.
    DataManager* StartProgress() {
        auto* upgrades = engine::GameObject::Create("Upgrades")->AddComponent<UpgradesManager>();
        // Definitions and names must be in place before Step(), since the tracks are made from
        // them during that frame and later changes do not reach them.
        upgrades->baseUpgradeModels = {Base(UpgradeType::Damage, 0, 100), Base(UpgradeType::Magnet, 1, 40)};
        upgrades->setUpgradeUIModels({{UpgradeType::Damage, "Pet Damage", "upgrade_damage"},
                                      {UpgradeType::Magnet, "Magnet", "upgrade_magnet"}});
        auto* data = engine::GameObject::Create("Data")->AddComponent<DataManager>();
        Step();
        return data;
    }

    void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before a test goes on to read them. An existing file is replaced.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    // Reads raw bytes without skipping whitespace. A missing file gives an empty vector, not an
    // error.
    std::vector<uint8_t> ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    void WriteSave(const GameData& d) {
        std::vector<uint8_t> bytes;
        // A failed ASSERT leaves only this helper, so the test itself carries on without a new
        // save.
        ASSERT_TRUE(GameDataFormat().Encode(d, bytes).ok());
        WriteFile(SavePath(), bytes);
    }
    // The progress in the save file now (fails the test when it does not decode).
    GameData ReadSave() {
        GameData d;
        engine::NrbfStatus st = GameDataFormat().Decode(ReadFile(SavePath()), d);
        // EXPECT, because ASSERT cannot be used in a function that returns a value. After a
        // failure the caller still receives d.
        EXPECT_TRUE(st.ok()) << st.reason();
        return d;
    }
    std::vector<std::string> FilesStartingWith(const std::string& prefix) {
        std::vector<std::string> out;
        // Looks at the top level only, in no particular order, so sort the result before comparing
        // several names.
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
        return out;
    }
    // Call before StartProgress(). With the flag absent from cleared preferences, a start counts
    // as a first launch: a save it finds is set aside as .bak and play begins from the content's
    // money.
    void MarkLaunchedBefore() { engine::PlayerPrefs::SetInt(DataManager::KEY_FIRST_LAUNCH, 1); }
};

}  // namespace game::testing
