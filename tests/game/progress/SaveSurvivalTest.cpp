// The player's progress survives damage to everything around the save: the preferences, the kind of
// file at the save's path, the data folder itself, and files left by a killed write.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/log/Debug.h"
#include "game/progress/ProgressFixtures.h"
#include "game/progress/ProgressTestBase.h"

using namespace game;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

class SaveSurvivalTest : public game::testing::ProgressTestBase {
protected:
    std::string PrefsPath() const { return dir + "/" + PlayerPrefs::kFileName; }
    void WritePrefs(const std::string& text) {
        std::ofstream(PrefsPath(), std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // Starts as a new run does: the preference store is read from the file as it is now.
    DataManager* StartAfterRestart() {
        PlayerPrefs::Reload();
        return StartProgress();
    }
    void ExpectProgress(const DataManager* d, const GameData& saved) {
        EXPECT_TRUE(d->loaded());
        EXPECT_EQ(d->GetCurrentMoney(), saved.currentMoney);
        ASSERT_TRUE(d->storedPetDatas());
        EXPECT_EQ(d->storedPetDatas()->size(), saved.storedPetDatas->size());
        EXPECT_EQ(d->GetTotalEquippingSlotsUnlocked(), saved.totalEquippingSlotsUnlocked);
    }
};

// Every way prefs.json may be damaged: the save's money, pets and slots come through, nothing is
// moved to .bak, and the first-launch flag is set again for the next run.
TEST_F(SaveSurvivalTest, DamagedPreferencesNeverCostTheSave) {
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const std::string good = R"({"key_firstLaunch": {"i": 1}, "SFX": {"f": 0.5}})";
    const std::vector<Case> cases = {
        {"truncated", [&] { WritePrefs(good.substr(0, 20)); }},
        {"empty", [&] { WritePrefs(""); }},
        {"not JSON", [&] { WritePrefs("hello, world"); }},
        {"top level is an array", [&] { WritePrefs("[1, 2, 3]"); }},
        {"top level is a number", [&] { WritePrefs("1"); }},
        {"flag holds a string", [&] { WritePrefs(R"({"key_firstLaunch": {"s": "1"}})"); }},
        {"flag holds a float", [&] { WritePrefs(R"({"key_firstLaunch": {"f": 1.0}})"); }},
        {"flag is a bare number", [&] { WritePrefs(R"({"key_firstLaunch": 1})"); }},
        {"flag out of range", [&] { WritePrefs(R"({"key_firstLaunch": {"i": 99999999999}})"); }},
        {"flag with an extra field", [&] { WritePrefs(R"({"key_firstLaunch": {"i": 1, "f": 2}})"); }},
        {"unknown type tag", [&] { WritePrefs(R"({"key_firstLaunch": {"b": true}})"); }},
        {"NUL bytes", [&] { WritePrefs(std::string("{\"key_firstLaunch\"\0\0: {\"i\": 1}}", 30)); }},
        {"invalid UTF-8", [&] { WritePrefs("{\"key_firstLaunch\": {\"i\": 1}, \"n\": {\"s\": \"\xff\xfe\"}}"); }},
        {"huge", [&] { WritePrefs(R"({"key_firstLaunch": {"i": 1}, "pad": {"s": ")" + std::string(2u << 20, 'x') + "\"}}"); }},
        {"deeply nested", [&] { WritePrefs("{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}"); }},
        {"a folder", [&] { fs::create_directory(PrefsPath()); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(PrefsPath().c_str(), 0644), 0); }},
        {"missing", [] {}},
    };
    const GameData saved = fixtures::TypicalProgress();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSingletons();
        engine::FrameLoop::ResetWorld();
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteSave(saved);
        c.damage();
        LogCapture log;
        DataManager* d = StartAfterRestart();
        ExpectProgress(d, saved);
        EXPECT_FALSE(d->firstLaunch());
        EXPECT_TRUE(FilesStartingWith("loc_gd_v2_3.dat.").empty()) << "no .bak, no .corrupt";
        EXPECT_TRUE(fixtures::SameProgress(ReadSave(), saved)) << "the file is as it was";
        EXPECT_EQ(PlayerPrefs::GetInt(DataManager::KEY_FIRST_LAUNCH, 0), 1);
        EXPECT_FALSE(log.Contains("save file", LogLevel::Error));
        fs::remove_all(PrefsPath());
    }
}

// The flag itself fine and another entry bad: a plain later launch, one warning for the bad entry.
TEST_F(SaveSurvivalTest, OneBadEntryCostsOnlyThatEntry) {
    const GameData saved = fixtures::TypicalProgress();
    WriteSave(saved);
    WritePrefs(R"({"key_firstLaunch": {"i": 1}, "SFX": {"f": "loud"}, "Music": {"f": 0.25}})");
    LogCapture log;
    DataManager* d = StartAfterRestart();
    ExpectProgress(d, saved);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Music", 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX", 1.0f), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("\"SFX\" is damaged", LogLevel::Warning));
}

// What is at the save's path cannot be read: it stays exactly as it is, the run plays fresh in
// memory, nothing is written over it at pause, focus loss or quit, and one error line says why.
TEST_F(SaveSurvivalTest, ASaveThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool needsNonRoot = false;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"over the size cap", [](const std::string& p) {
             std::ofstream(p) << "x";
             fs::resize_file(p, DataManager::kMaxSaveFileBytes + 1);
         }},
        {"permission denied", [this](const std::string& p) {
             WriteSave(fixtures::TypicalProgress());
             ::chmod(p.c_str(), 0);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) {
            std::printf("  (skipped \"%s\": running as root, which may read anything)\n", c.name);
            continue;
        }
        ResetSingletons();
        engine::FrameLoop::ResetWorld();
        fs::remove_all(dir);
        fs::create_directories(dir);
        MarkLaunchedBefore();
        c.make(SavePath());
        const auto before = fs::symlink_status(SavePath()).type();
        const auto sizeBefore = fs::is_regular_file(SavePath()) ? fs::file_size(SavePath()) : 0;
        LogCapture log;
        DataManager* d = StartProgress();
        EXPECT_FLOAT_EQ(d->GetCurrentMoney(), 7.5f);
        EXPECT_TRUE(d->storedPetDatas() && d->storedPetDatas()->empty());
        d->AddMoney(100);
        engine::Application::NotifyPause(true);
        engine::Application::NotifyPause(false);
        engine::Application::NotifyFocus(false);
        d->Save();
        engine::Application::NotifyQuit();
        EXPECT_EQ(fs::symlink_status(SavePath()).type(), before);
        if (sizeBefore) {
            EXPECT_EQ(fs::file_size(SavePath()), sizeBefore);
        }
        EXPECT_EQ(FilesStartingWith("loc_gd_v2_3.dat.").size(), 0u) << "nothing moved aside, no temporary file left";
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("cannot be read", LogLevel::Error));
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        ::chmod(SavePath().c_str(), 0644);
    }
}

// The data folder removed while the game runs is made again by the next save, which succeeds.
TEST_F(SaveSurvivalTest, AVanishedDataFolderIsMadeAgainBeforeTheNextSave) {
    WriteSave(fixtures::TypicalProgress());
    MarkLaunchedBefore();
    DataManager* d = StartProgress();
    fs::remove_all(dir);
    d->AddMoney(1);
    LogCapture log;
    engine::Application::NotifyPause(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(ReadSave().currentMoney, d->GetCurrentMoney());
    EXPECT_EQ(ReadSave().storedPetDatas->size(), fixtures::TypicalProgress().storedPetDatas->size());
}

// Each first launch that finds a save keeps it as the one .bak; the newest replaces the last.
TEST_F(SaveSurvivalTest, FirstLaunchesKeepExactlyOneBak) {
    for (float money : {1.0f, 2.0f, 3.0f}) {
        ResetSingletons();
        engine::FrameLoop::ResetWorld();
        GameData old = fixtures::TypicalProgress();
        old.currentMoney = money;
        WriteSave(old);
        PlayerPrefs::DeleteAll();
        DataManager* d = StartProgress();
        EXPECT_FLOAT_EQ(d->GetCurrentMoney(), 7.5f);
        EXPECT_EQ(FilesStartingWith("loc_gd_v2_3.dat.bak"), std::vector<std::string>{"loc_gd_v2_3.dat.bak"});
        GameData bak;
        ASSERT_TRUE(GameDataFormat().Decode(ReadFile(SavePath() + ".bak"), bak).ok());
        EXPECT_EQ(bak.currentMoney, money);
    }
}

// A temporary file left by a killed write (garbage, or a link planted in its place) is never read
// and never written through; the next save replaces it.
TEST_F(SaveSurvivalTest, ALeftoverTemporaryFileNeverShadowsTheSave) {
    const GameData saved = fixtures::TypicalProgress();
    WriteSave(saved);
    MarkLaunchedBefore();
    WriteFile(SavePath() + ".tmp", std::vector<uint8_t>(100, 0x42));
    DataManager* d = StartProgress();
    ExpectProgress(d, saved);
    const std::string victim = dir + "/victim";
    WriteFile(victim, {1, 2, 3});
    fs::remove(SavePath() + ".tmp");
    fs::create_symlink(victim, SavePath() + ".tmp");
    d->AddMoney(5);
    d->Save();
    EXPECT_EQ(ReadFile(victim), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(SavePath() + ".tmp")));
    EXPECT_EQ(ReadSave().currentMoney, d->GetCurrentMoney());
}

// A file name or reason carrying a newline or an escape sequence stays on its one log line.
TEST_F(SaveSurvivalTest, TextFromFilesIsEscapedInTheLog) {
    MarkLaunchedBefore();
    WriteFile(SavePath(), std::vector<uint8_t>(64, 0x5A));
    DataManager* d = engine::GameObject::Create("Data")->AddComponent<DataManager>();
    d->setFileName("evil\n[error] forged \x1b[2J");
    WriteFile(d->SaveFilePath(), std::vector<uint8_t>(64, 0x5A));
    LogCapture log;
    Step();
    ASSERT_FALSE(log.entries().empty());
    for (const auto& e : log.entries()) {
        EXPECT_EQ(e.message.find('\n'), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find('\x1b'), std::string::npos) << e.message;
    }
    EXPECT_TRUE(log.Contains("evil\\n[error] forged \\x1b[2J", LogLevel::Error));
}

}  // namespace
