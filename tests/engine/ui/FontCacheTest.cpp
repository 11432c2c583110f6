/*
 * Checks that a baked glyph atlas is written to disk, read back unchanged by a later font, and
 * rebuilt when the file is damaged or stale. Tests load a new font for each bake and compare its
 * pixels and glyph box with an earlier result, while bakesFromCache tells whether the disk copy
 * was used. The cache folder is a static setting, so SetUp points it at a folder of this process
 * before any bake and TearDown resets it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/ui/Font.h"
#include "engine/ui/CacheHash.h"

using namespace engine;
using namespace engine::ui;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kPixels = 24.0f;  // the smallest atlas: cheap to bake

class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here leaves dir empty, and TearDown still runs, which is why it tests dir
        // before deleting.
        if (!fs::exists(kFace)) GTEST_SKIP() << "no " << kFace;
        dir = (fs::temp_directory_path() / ("fontcache-" + std::to_string(::getpid()))).string();
        // Clears leftovers from an earlier process with the same id, so the first bake cannot find
        // a cache file.
        fs::remove_all(dir);
        Font::SetCacheFolder(dir);
    }
    void TearDown() override {
        Font::SetCacheFolder("");
        if (!dir.empty()) fs::remove_all(dir);
    }
    // A fresh face's glyph for 'g' and the atlas it lands in.
    struct Baked {
        std::unique_ptr<Font> font;
        GlyphBox box;
    };
    static Baked Bake() {
        Baked b{Font::Load(kFace), {}};
        EXPECT_TRUE(b.font && b.font->Glyph('g', kPixels, kPixels, b.box));
        return b;
    }
    // Returns whichever entry comes first, so it relies on the folder holding one file. An empty
    // folder gives an empty string; a folder that does not exist makes the iterator throw.
    std::string CacheFile() const {
        for (const auto& e : fs::directory_iterator(dir)) return e.path().string();
        return {};
    }
    static std::vector<char> Read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    static void Write(const std::string& path, const std::vector<char>& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The last 8 bytes hold the hash of everything before them. Recomputing it lets an edited file
    // pass the checksum, so that later checks are exercised. Needs at least 8 bytes.
    static void Reseal(std::vector<char>& bytes) {
        const uint64_t sum = CacheHash(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() - 8);
        std::memcpy(bytes.data() + bytes.size() - 8, &sum, 8);
    }
    static void ExpectSame(const Baked& a, const Baked& b) {
        ASSERT_TRUE(a.box.atlas && b.box.atlas);
        EXPECT_EQ(a.box.atlas->pixels(), b.box.atlas->pixels());
        EXPECT_EQ(a.box.atlas->width(), b.box.atlas->width());
        EXPECT_EQ(a.box.atlas->height(), b.box.atlas->height());
        EXPECT_EQ(a.box.u0, b.box.u0);
        EXPECT_EQ(a.box.v1, b.box.v1);
        EXPECT_EQ(a.box.x1, b.box.x1);
        EXPECT_EQ(a.box.y0, b.box.y0);
    }

    std::string dir;
};

}  // namespace

TEST_F(FontCacheTest, SecondLoadReadsTheSameAtlasFromTheCache) {
    const Baked first = Bake();
    EXPECT_EQ(first.font->bakesFromCache(), 0);
    ASSERT_FALSE(CacheFile().empty());
    // Capturing starts after the first bake, so only messages from the cached load are counted.
    LogCapture cap;
    const Baked second = Bake();
    EXPECT_EQ(second.font->bakesFromCache(), 1);
    ExpectSame(first, second);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
}

TEST_F(FontCacheTest, DamagedOrStaleCacheIsNeverTrustedAndIsBakedAgain) {
    const Baked fresh = Bake();
    const std::string path = CacheFile();
    const std::vector<char> good = Read(path);
    constexpr size_t kHeader = 32, kBox = 28;
    struct Damage {
        const char* what;
        std::vector<char> bytes;
        int warnings;  // a stale file is rebuilt quietly
    };
    // The edits below address these entries by index, so the order here must match them.
    std::vector<Damage> damages = {
        {"empty", {}, 1},
        {"truncated", std::vector<char>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), 1},
        {"one coverage byte changed", good, 1},
        {"not a baked font", good, 1},
        {"longer", good, 1},
        {"a glyph box past the atlas, checksum intact", good, 1},
        {"another face or size (stale key)", good, 0},
    };
    // Flips one bit 100 bytes before the end, ahead of the 8-byte checksum, which is left as it
    // was.
    damages[2].bytes[good.size() - 100] ^= 0x40;
    damages[3].bytes[0] = 'X';
    damages[4].bytes.push_back(0);
    const uint16_t far = 60000;  // x1 of the first glyph box
    // Writes at byte 32 + 4 = 36, inside the first box after the header.
    std::memcpy(damages[5].bytes.data() + kHeader + 4, &far, 2);
    Reseal(damages[5].bytes);
    // The checksum is not renewed here, yet no warning is expected, so the key has to be compared
    // before the checksum.
    damages[6].bytes[8] ^= 0x01;
    ASSERT_GT(good.size(), kHeader + kBox);
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // Puts the damaged bytes where the next bake looks for its cache; the good file written by
        // the previous pass is overwritten.
        Write(path, d.bytes);
        LogCapture cap;
        const Baked again = Bake();
        EXPECT_EQ(again.font->bakesFromCache(), 0);
        ExpectSame(fresh, again);
        EXPECT_EQ(cap.Count(LogLevel::Warning), d.warnings);
        EXPECT_EQ(cap.Contains("damaged", LogLevel::Warning), d.warnings > 0);
        EXPECT_EQ(Read(path), good);  // rewritten whole
    }
}

TEST_F(FontCacheTest, NoCacheFolderWritesNothing) {
    // Replaces the folder chosen in SetUp. SetUp also deleted that folder, so its absence
    // afterwards shows that the bake did not create it.
    Font::SetCacheFolder("");
    const Baked b = Bake();
    EXPECT_NE(b.box.atlas, nullptr);
    EXPECT_FALSE(fs::exists(dir));
}
