/*
 * Checks that a sprite atlas painted once is written to a cache file and read back the same, and
 * that a cache which does not match is painted over. Each test builds atlases from the same two
 * cheap cells and passes a counter into them, so the count tells painting from reading. The first
 * Get brings the whole atlas into being, which is why fromCache is asked after it. The cache
 * folder is a static setting of SpriteAtlas, so the fixture points it at a folder of its own and
 * clears it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Sprites.h"

using namespace engine;
using namespace engine::ui;
namespace fs = std::filesystem;

namespace {

// Two small cells, so painting is cheap; `painted` counts how often they were painted.
std::vector<SpriteAtlas::CellDef> Cells(int* painted) {
    // Makes the paint function of one cell. The counter is captured as a pointer, so every copy of
    // the closure adds to the caller's int, which must outlive the atlases that use it.
    auto disc = [painted](float r, Vector4 border) {
        return [=] {
            ++*painted;
            SpriteCell c{SpritePainter(24, 20), border, {1, 2, 3, 4}, 2.0f, 0};
            // The larger radius, 9 around {12, 10}, spans 3 to 21 across and 1 to 19 up, so both
            // discs stay inside the 24 by 20 cell.
            c.painter.Fill([=](Vector2 p) { return paint::SdCircle(p, {12, 10}, r); }, Color::Hex(0x3366CC));
            return c;
        };
    };
    return {{"Small", disc(5.0f, {})}, {"Large", disc(9.0f, {6, 6, 6, 6})}};
}

class SpriteAtlasTest : public ::testing::Test {
protected:
    // The process id keeps test runs going on at the same time out of each other's folder. The
    // folder is removed but not created: the tests rely on finding it only if an atlas wrote a
    // cache.
    void SetUp() override {
        dir = (fs::temp_directory_path() / ("atlas-" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        SpriteAtlas::SetCacheFolder(dir);
    }
    void TearDown() override {
        SpriteAtlas::SetCacheFolder("");
        fs::remove_all(dir);
    }
    // A file that cannot be opened reads as an empty vector.
    static std::vector<char> Read(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be read at once.
    static void Write(const std::string& path, const std::vector<char>& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string dir;
};

}  // namespace

TEST_F(SpriteAtlasTest, SecondStartReadsTheSameAtlasFromTheCache) {
    int painted = 0;
    SpriteAtlas first("test", Cells(&painted), 0x1234);
    ASSERT_NE(first.Get(1), nullptr);
    EXPECT_FALSE(first.fromCache());
    // Asking for one cell painted both: the atlas is built as a whole.
    EXPECT_EQ(painted, 2);
    ASSERT_TRUE(fs::exists(first.cachePath()));

    SpriteAtlas second("test", Cells(&painted), 0x1234);
    ASSERT_NE(second.Get(0), nullptr);
    EXPECT_TRUE(second.fromCache());
    EXPECT_EQ(painted, 2);  // nothing painted again
    EXPECT_EQ(second.texture()->pixels(), first.texture()->pixels());
    for (int i = 0; i < 2; ++i) {
        const Sprite &a = *first.Get(i), &b = *second.Get(i);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.rect.x, b.rect.x);
        EXPECT_EQ(a.rect.width, b.rect.width);
        EXPECT_EQ(a.border.x, b.border.x);
        EXPECT_EQ(a.padding.w, b.padding.w);
        EXPECT_EQ(a.pixelsPerUnit, b.pixelsPerUnit);
    }
    // Two cells make 0 and 1 the valid indices; either side of that range gives null.
    EXPECT_EQ(second.Get(2), nullptr);
    EXPECT_EQ(second.Get(-1), nullptr);
}

TEST_F(SpriteAtlasTest, OtherPaintingCodeOrOtherCellsNeverReadAnOldCache) {
    int painted = 0;
    // A temporary atlas, there only to leave a cache file for the next ones to find.
    SpriteAtlas("test", Cells(&painted), 0x1234).Get(0);
    LogCapture cap;
    SpriteAtlas newerCode("test", Cells(&painted), 0x5678);
    newerCode.Get(0);
    EXPECT_FALSE(newerCode.fromCache());
    // The hash stays the one newerCode has just cached under, so the missing cell is the only
    // thing that can make this cache stale.
    auto fewer = Cells(&painted);
    fewer.pop_back();
    SpriteAtlas fewerCells("test", std::move(fewer), 0x5678);
    fewerCells.Get(0);
    EXPECT_FALSE(fewerCells.fromCache());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);  // stale is not damaged
}

TEST_F(SpriteAtlasTest, DamagedCacheIsReportedOnceAndPaintedAgain) {
    int painted = 0;
    // Run on the spot, so that the atlas is gone and only its file remains before the bytes are
    // read.
    const std::string path = [&] {
        SpriteAtlas a("test", Cells(&painted), 0x1234);
        a.Get(0);
        return a.cachePath();
    }();
    const std::vector<char> good = Read(path);
    struct Damage {
        const char* what;
        std::vector<char> bytes;
    };
    // The last three start as whole copies and are altered below by index, so the order of this
    // list matters.
    std::vector<Damage> damages = {
        {"empty", {}},
        {"truncated", std::vector<char>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"one pixel changed", good},
        {"not an atlas", good},
        {"longer", good},
    };
    // Flips a single bit and leaves the length alone, so a check of the size or of the first bytes
    // would not notice it.
    damages[2].bytes[good.size() - 100] ^= 0x40;
    damages[3].bytes[0] = 'X';
    damages[4].bytes.push_back(0);
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        Write(path, d.bytes);
        LogCapture cap;
        painted = 0;
        SpriteAtlas a("test", Cells(&painted), 0x1234);
        ASSERT_NE(a.Get(1), nullptr);
        EXPECT_FALSE(a.fromCache());
        EXPECT_EQ(painted, 2);
        EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(cap.Contains("damaged", LogLevel::Warning));
        // Byte equality also means that painting and writing the same cells twice gives the same
        // file.
        EXPECT_EQ(Read(path), good);  // rewritten whole
    }
}

TEST_F(SpriteAtlasTest, NoCacheWithoutAFolderOrARecipeHash) {
    int painted = 0;
    SpriteAtlas unhashed("test", Cells(&painted), 0);
    unhashed.Get(0);
    EXPECT_EQ(unhashed.cachePath(), "");
    EXPECT_FALSE(fs::exists(dir));
    SpriteAtlas::SetCacheFolder("");
    SpriteAtlas noFolder("test", Cells(&painted), 0x1234);
    noFolder.Get(0);
    EXPECT_EQ(noFolder.cachePath(), "");
    EXPECT_FALSE(fs::exists(dir));
}

TEST_F(SpriteAtlasTest, UnwritableCacheFolderCostsOneWarningAndTheAtlasStillWorks) {
    fs::create_directories(fs::path(dir).parent_path());
    // A plain file under the folder's name makes it impossible to create the folder or write
    // inside it.
    std::ofstream(dir) << "a file where the folder should be";
    int painted = 0;
    LogCapture cap;
    SpriteAtlas a("test", Cells(&painted), 0x1234);
    ASSERT_NE(a.Get(0), nullptr);
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    fs::remove(dir);
}

TEST_F(SpriteAtlasTest, StockSpritesComeBackIdenticalFromTheCache) {
    // Drops stock sprites an earlier test may have built, so that they are painted now, with this
    // test's still empty cache folder in force.
    Sprites::Reset();
    const std::vector<uint8_t> painted = Sprites::Atlas()->pixels();
    const Rect gear = Sprites::Get(SpriteId::Gear)->rect;
    EXPECT_FALSE(Sprites::SharedAtlas().fromCache());
    Sprites::Reset();
    EXPECT_EQ(Sprites::Atlas()->pixels(), painted);
    EXPECT_TRUE(Sprites::SharedAtlas().fromCache());
    EXPECT_EQ(Sprites::Get(SpriteId::Gear)->rect.x, gear.x);
    EXPECT_EQ(Sprites::Get(SpriteId::White)->rect.width, 2.0f);  // the plain fill keeps its inset
    // Leaves no atlas loaded from this test's folder for the tests that follow.
    Sprites::Reset();
}
