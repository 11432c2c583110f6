// Preferences and analytics when the data folder goes missing or cannot be written, whole-file reads
// of what is not a regular file, and application notices whose handlers change the scene while the
// notice is being delivered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/FrameLoop.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class PrefsEdgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = (fs::temp_directory_path() / ("prefs-edge-" + std::to_string(::getpid()))).string();
        fs::remove_all(base);
        fs::create_directories(base);
        FrameLoop::ResetWorld();
    }
    void TearDown() override {
        FrameLoop::ResetWorld();
        fs::remove_all(base);
    }
    std::string base;
};
}  // namespace

// The folder removed while the game runs is made again by the next write.
TEST_F(PrefsEdgeTest, MissingDataFolderIsMadeAgain) {
    std::string dir = FileUtil::Join(base, "data");
    Application::SetPersistentDataPath(dir);
    fs::remove_all(dir);
    LogCapture cap;
    PlayerPrefs::SetInt("k", 7);
    FrameLoop::Step(1.0f / 60);
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    EXPECT_TRUE(fs::exists(FileUtil::Join(dir, PlayerPrefs::kFileName)));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 7);
}

// A folder that cannot be made or written (its path runs through a file; a folder where the file
// should be) gives one error per failed write; values stay readable and nothing crashes.
TEST_F(PrefsEdgeTest, UnwritableDataFolderLogsAnErrorPerFailedWrite) {
    std::string blocker = FileUtil::Join(base, "blocker");
    std::ofstream(blocker) << "x";
    struct Case {
        const char* name;
        std::string dir;
        std::function<void(const std::string&)> prepare;
    };
    std::vector<Case> cases = {
        {"path through a file", FileUtil::Join(blocker, "data"), [](const std::string&) {}},
        {"folder in place of the file", FileUtil::Join(base, "d2"),
         [](const std::string& d) { fs::create_directories(FileUtil::Join(d, PlayerPrefs::kFileName)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture cap;
        Application::SetPersistentDataPath(c.dir);
        c.prepare(c.dir);
        PlayerPrefs::SetString("name", "value");
        PlayerPrefs::SetFloat("volume", 0.5f);
        FrameLoop::Step(1.0f / 60);
        EXPECT_EQ(cap.Count(LogLevel::Error), 1);
        EXPECT_TRUE(cap.Contains("Preferences could not be saved", LogLevel::Error));
        EXPECT_EQ(PlayerPrefs::GetString("name"), "value");
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
        for (int i = 0; i < 10; ++i) FrameLoop::Step(1.0f / 60);
        PlayerPrefs::Save();
        EXPECT_EQ(cap.Count(LogLevel::Error), 1);  // no retry storm
        PlayerPrefs::SetInt("again", 1);
        Application::NotifyQuit();
        EXPECT_EQ(cap.Count(LogLevel::Error), 2);
    }
    Application::Reset();
}

// Numbers that do not fit their type are damaged entries, not wrapped or overflowed values.
TEST_F(PrefsEdgeTest, OutOfRangeNumbersAreDamagedEntries) {
    Application::SetPersistentDataPath(base);
    std::ofstream(FileUtil::Join(base, PlayerPrefs::kFileName))
        << R"({"huge": {"i": 18446744073709551615}, "big": {"i": 4294967296}, "far": {"f": 1e300},)"
        << R"( "ok": {"i": -2147483648}, "fine": {"f": 2.5}})";
    LogCapture cap;
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("huge", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("big", 7), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("far", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), INT32_MIN);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("fine"), 2.5f);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
}

namespace {
class Listener : public Component {
public:
    std::function<void(Listener&)> onPause;
    int pauses = 0;
    void OnApplicationPause(bool) override {
        ++pauses;
        if (auto fn = onPause) fn(*this);  // a copy: the handler may clear itself
    }
};
}  // namespace

// Handlers that switch off, destroy or add listeners while a notice goes round: a listener switched
// off or destroyed before its turn is not told; one added during the round is told from the next.
TEST(ApplicationEdgeTest, NoticeHandlersEditingTheSceneMidDelivery) {
    FrameLoop::ResetWorld();
    auto* first = GameObject::Create("first")->AddComponent<Listener>();
    auto* switchedOff = GameObject::Create("off")->AddComponent<Listener>();
    auto* destroyed = GameObject::Create("gone")->AddComponent<Listener>();
    auto* disabled = GameObject::Create("disabled")->AddComponent<Listener>();
    Ref<Listener> rdestroyed(destroyed);
    Listener* added = nullptr;
    first->onPause = [&](Listener& self) {
        self.onPause = nullptr;
        switchedOff->gameObject()->SetActive(false);
        disabled->setEnabled(false);
        Object::DestroyImmediate(destroyed->gameObject());
        added = GameObject::Create("added")->AddComponent<Listener>();
    };
    Application::NotifyPause(true);
    EXPECT_EQ(first->pauses, 1);
    EXPECT_EQ(switchedOff->pauses, 0);
    EXPECT_EQ(disabled->pauses, 0);
    EXPECT_FALSE(rdestroyed);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->pauses, 0);
    Application::NotifyPause(false);
    EXPECT_EQ(added->pauses, 1);
    Application::Reset();
    FrameLoop::ResetWorld();
}

// Analytics events go on being written after the data folder was removed while the game runs.
TEST_F(PrefsEdgeTest, AnalyticsRemakesAMissingDataFolder) {
    std::string dir = FileUtil::Join(base, "data");
    Application::SetPersistentDataPath(dir);
    fs::remove_all(dir);
    LogCapture cap;
    EXPECT_TRUE(AnalyticsService::NewProgressionEvent(ProgressionStatus::Start, "biome_0"));
    EXPECT_EQ(cap.Count(LogLevel::Error), 0);
    auto lines = FileUtil::ReadAll(AnalyticsService::eventsPath());
    ASSERT_TRUE(lines.has_value());
    EXPECT_NE(std::string(lines->begin(), lines->end()).find("biome_0"), std::string::npos);
    AnalyticsService::Reset();
}

// Reading a whole file refuses what is not a regular file (a FIFO would block the frame) with a reason.
TEST_F(PrefsEdgeTest, ReadAllRefusesWhatIsNotARegularFile) {
    const std::string fifo = FileUtil::Join(base, "fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, base, FileUtil::Join(base, "missing")}) {
        std::string why;
        EXPECT_FALSE(FileUtil::ReadAll(path, &why).has_value()) << path;
        EXPECT_FALSE(why.empty()) << path;
    }
    std::ofstream(FileUtil::Join(base, "ok")) << "abc";
    auto ok = FileUtil::ReadAll(FileUtil::Join(base, "ok"));
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->size(), 3u);
}
