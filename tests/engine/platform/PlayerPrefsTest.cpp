/*
 * Drives the preference store through real files in a temporary folder. The fixture points the
 * application at that folder; a test then sets values and has them written by a frame step or
 * Save, or puts its own text in the file, and calls Reload so that the store reads from disk.
 * Tests that check warnings create their LogCapture before Reload, since loading is what logs
 * them. One test outside the fixture covers the atomic file write.
 */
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
        // The process id keeps test processes running at the same time out of each other's folder,
        // and the removal clears what an earlier run left.
        dir = (std::filesystem::temp_directory_path() / ("prefs-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(dir);
        // Tests that write File() directly do not create the folder themselves; they count on it
        // existing after this call.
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
    // Drops the values held in memory, so the checks below prove what reached the disk.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("key_onboarding_step", 0), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX", 1.0f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Paws");
    EXPECT_EQ(PlayerPrefs::GetInt("SFX", -1), -1);  // a float key read as int gives the default
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::DeleteKey("name");
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
    PlayerPrefs::DeleteAll();
    // Save writes at once, without waiting for the end of a frame.
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("SFX"));
}

TEST_F(PlayerPrefsTest, DamagedFileReadsEmptyWithAWarningAndStaysUntilTheNextChange) {
    {
        // The inner block closes the stream, so the text is on disk before Reload reads it.
        std::ofstream out(File());
        out << "{\"key\": {\"i\": 4}, broken";
    }
    LogCapture cap;
    PlayerPrefs::Reload();
    // The entry for this key is complete, but the file as a whole does not parse, so nothing is
    // salvaged from it and the default comes back.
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

// Here the JSON itself parses, so damage is judged entry by entry: one holds text where an int
// belongs, the other is a bare number instead of an object. Each costs one warning.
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
    // The temporary file beside the target must be gone after a successful write.
    EXPECT_FALSE(FileUtil::Exists(file + ".tmp"));
    // A device stays a device.
    EXPECT_EQ(FileUtil::WriteAtomic("/dev/null", "x"), "");
    // Renaming a temporary file over the device would leave a regular file in its place, so the
    // node's type is checked after the write.
    struct stat st;
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_NE(FileUtil::WriteAtomic(dir, "x"), "");
    std::filesystem::remove_all(dir);
}

// A store that cannot say (no file, a damaged file, a damaged entry) reports the key as unknown, not
// absent, until the key is set or the store cleared; a file over the cap is refused unread with one
// clear line and stays on disk until the next change.
TEST_F(PlayerPrefsTest, KeysOfADamagedStoreAreUnknownNotAbsent) {
    using KS = PlayerPrefs::KeyState;
    struct Case {
        const char* name;
        std::string file;  // empty: no file
        KS flag;
        KS other;
    };
    // One damaged entry makes the whole store uncertain: in the "flag damaged" row the key "other"
    // is not in the file, yet it is Unknown, while the "good" row calls it Absent. The last row is
    // valid JSON whose string alone fills the cap, so the text around it pushes the file over.
    const Case cases[] = {
        {"no file", "", KS::Unknown, KS::Unknown},
        {"good", R"({"flag": {"i": 1}})", KS::Present, KS::Absent},
        {"flag damaged", R"({"flag": {"i": "1"}, "x": {"i": 2}})", KS::Unknown, KS::Unknown},
        {"not JSON", "{{", KS::Unknown, KS::Unknown},
        {"over the cap", R"({"flag": {"i": 1}, "p": {"s": ")" + std::string(PlayerPrefs::kMaxFileBytes, 'x') + "\"}}",
         KS::Unknown, KS::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round wrote its own file in its last frame step, which would spoil a row
        // that needs none.
        std::filesystem::remove(File());
        if (!c.file.empty()) std::ofstream(File()) << c.file;
        LogCapture cap;
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::StateOf("flag"), c.flag);
        EXPECT_EQ(PlayerPrefs::StateOf("other"), c.other);
        // TryGetInt returns the same state as StateOf and hands the number back through v.
        int32_t v = 0;
        EXPECT_EQ(PlayerPrefs::TryGetInt("flag", v), c.flag);
        EXPECT_LE(cap.Count(LogLevel::Warning), 1);
        if (c.flag == KS::Unknown && c.other == KS::Unknown && !c.file.empty()) {
            FrameLoop::Step(1.0f / 60);
            EXPECT_EQ(Read(), c.file) << "kept until the next change";
        }
        PlayerPrefs::SetInt("flag", 1);
        EXPECT_EQ(PlayerPrefs::StateOf("flag"), KS::Present);
        PlayerPrefs::DeleteAll();
        EXPECT_EQ(PlayerPrefs::StateOf("flag"), KS::Absent);
        FrameLoop::Step(1.0f / 60);
    }
    // One byte over the cap is enough for refusal.
    std::ofstream(File()) << std::string(PlayerPrefs::kMaxFileBytes + 1, ' ');
    LogCapture cap;
    PlayerPrefs::Reload();
    // HasKey is false for Unknown as well as Absent, so code that must tell them apart needs
    // StateOf.
    EXPECT_FALSE(PlayerPrefs::HasKey("flag"));
    EXPECT_TRUE(cap.Contains("over the limit of 1048576", LogLevel::Warning));
    // A key holding another type is no int.
    std::ofstream(File()) << R"({"flag": {"f": 1.0}})";
    PlayerPrefs::Reload();
    int32_t v = 0;
    EXPECT_EQ(PlayerPrefs::TryGetInt("flag", v), KS::Unknown);
}

TEST_F(PlayerPrefsTest, DamagedKeysAreEscapedInTheWarning) {
    std::ofstream(File()) << R"({"a\n[error] forged\u001b[2J": {"i": "x"}})";
    LogCapture cap;
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    // Stops the test here if there is no entry, since the next lines index the first one.
    ASSERT_EQ(cap.entries().size(), 1u);
    EXPECT_EQ(cap.entries()[0].message.find('\n'), std::string::npos);
    EXPECT_TRUE(cap.Contains("\"a\\n[error] forged\\x1b[2J\" is damaged", LogLevel::Warning)) << cap.entries()[0].message;
}
