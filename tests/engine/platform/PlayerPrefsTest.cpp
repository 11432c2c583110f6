#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/time/FrameLoop.h"

using namespace engine;

namespace {
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (std::filesystem::temp_directory_path() / ("prefs-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir);
        Application::SetPersistentDataPath(dir);
        FrameLoop::ResetWorld();
    }
    void TearDown() override {
        FrameLoop::ResetWorld();
        std::filesystem::remove_all(dir);
    }
    std::string File() const { return FileUtil::Join(dir, PlayerPrefs::kFileName); }
    std::string Read() const {
        std::ifstream in(File());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string dir;
};
}  // namespace

TEST_F(PlayerPrefsTest, TypedValuesSurviveAReloadAndKeepTheirType) {
    PlayerPrefs::SetInt("key_onboarding_step", 3);
    PlayerPrefs::SetFloat("SFX", 0.5f);
    PlayerPrefs::SetString("name", "Paws");
    FrameLoop::Step(1.0f / 60);  // written at the end of the frame
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("key_onboarding_step", 0), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX", 1.0f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Paws");
    EXPECT_EQ(PlayerPrefs::GetInt("SFX", -1), -1);  // a float key read as int gives the default
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::DeleteKey("name");
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("SFX"));
}

TEST_F(PlayerPrefsTest, DamagedFileReadsEmptyWithAWarningAndStaysUntilTheNextChange) {
    {
        std::ofstream out(File());
        out << "{\"key\": {\"i\": 4}, broken";
    }
    LogCapture cap;
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("key", 7), 7);
    EXPECT_TRUE(cap.Contains("damaged", LogLevel::Warning));
    FrameLoop::Step(1.0f / 60);
    PlayerPrefs::Save();
    EXPECT_EQ(Read(), "{\"key\": {\"i\": 4}, broken");  // nothing changed, nothing written
    PlayerPrefs::SetInt("key", 1);
    FrameLoop::Step(1.0f / 60);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("key", 7), 1);
}

TEST_F(PlayerPrefsTest, DamagedEntriesAreDroppedOthersKept) {
    {
        std::ofstream out(File());
        out << R"({"good": {"i": 2}, "bad": {"i": "x"}, "worse": 5})";
    }
    LogCapture cap;
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
    EXPECT_FALSE(PlayerPrefs::HasKey("worse"));
    EXPECT_EQ(cap.Count(LogLevel::Warning), 2);
}

TEST(FileUtilTest, AtomicWriteReplacesFilesButWritesThroughDevicesAndRefusesFolders) {
    std::string dir = (std::filesystem::temp_directory_path() / ("fileutil-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    std::string file = FileUtil::Join(dir, "a.json");
    EXPECT_EQ(FileUtil::WriteAtomic(file, "one"), "");
    EXPECT_EQ(FileUtil::WriteAtomic(file, "two"), "");
    auto bytes = FileUtil::ReadAll(file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "two");
    EXPECT_FALSE(FileUtil::Exists(file + ".tmp"));
    // A device stays a device.
    EXPECT_EQ(FileUtil::WriteAtomic("/dev/null", "x"), "");
    struct stat st;
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_NE(FileUtil::WriteAtomic(dir, "x"), "");
    std::filesystem::remove_all(dir);
}
