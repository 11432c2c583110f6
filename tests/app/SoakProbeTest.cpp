/*
 * Runs the soak probe against a real save file in a temporary directory and reads back the JSON
 * lines it writes. The fixture points the application's persistent data path at that directory,
 * which matters because the reporting tests hand the probe an output stream and a host but no
 * path. A fake host supplies the money balance, so each test decides what the probe sees. Output
 * goes to an anonymous temporary stream that is rewound and parsed once the probe has finished.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SoakProbe.h"
#include "engine/platform/Application.h"
#include "game/progress/GameDataFormat.h"

namespace {

struct SoakProbeTest : ::testing::Test {
    std::string dir;
    std::string save;
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char tmpl[] = "/tmp/shardpaws-probe-XXXXXX";
        dir = mkdtemp(tmpl);
        save = dir + "/loc_gd_v2_3.dat";
        // The path is process-wide state, so it is read before being replaced and TearDown can put
        // it back for later tests.
        previous_ = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(dir);
    }
    void TearDown() override {
        engine::Application::SetPersistentDataPath(previous_);
        std::filesystem::remove_all(dir);
    }
    void WriteSave(float money) {
        game::GameData data;
        data.currentMoney = money;
        data.storedPetDatas = game::MakeRecordList<game::StoredPetData>();
        data.currentUpgradeModels = game::MakeRecordList<game::UpgradeModel>();
        data.storedEggPlatformDatas = game::MakeRecordList<game::StoredEggPlatformData>();
        data.storedLootableDatas = game::MakeRecordList<game::StoredLootableData>();
        std::vector<uint8_t> bytes;
        // A failed ASSERT returns from this helper only; the calling test goes on, without a new
        // save on disk.
        ASSERT_TRUE(game::GameDataFormat().Encode(data, bytes).ok());
        WriteBytes(std::string(bytes.begin(), bytes.end()));
    }
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // check reads them. Opening truncates, so each write replaces the save before it.
    void WriteBytes(const std::string& bytes) { std::ofstream(save, std::ios::binary) << bytes; }

private:
    std::string previous_;
};

TEST_F(SoakProbeTest, ChecksTheSaveOnDisk) {
    std::vector<uint8_t> buffer;
    EXPECT_EQ(app::SoakProbe::CheckSave(save, buffer), "no save file");
    WriteBytes("not a save at all");
    EXPECT_NE(app::SoakProbe::CheckSave(save, buffer), "");
    WriteSave(1234.5f);
    size_t bytes = 0;
    EXPECT_EQ(app::SoakProbe::CheckSave(save, buffer, &bytes), "");
    EXPECT_GT(bytes, 0u);
    // A file that decodes but holds a balance no game could have is not a good save.
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        WriteSave(bad);
        EXPECT_NE(app::SoakProbe::CheckSave(save, buffer), "") << bad;
    }
}

TEST_F(SoakProbeTest, ReportsEachGameMinuteAndCountsBadBalances) {
    WriteSave(10);
    // The balance the dump shows at each look: a negative and a non-finite one (null) among them.
    std::vector<nlohmann::json> balances = {5.0, 3.0, -2.0, nullptr, 7.0};
    size_t looks = 0;
    app::ScriptHost host;
    host.dump = [&] {
        nlohmann::json d;
        // Each look takes the next entry and the index stops at the last one, so after 5, 3, -2
        // and null every further look sees 7.
        d["money"] = balances[std::min(looks++, balances.size() - 1)];
        return d;
    };
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        app::SoakProbe probe(out);
        // 7230 frames at 1/60 s make 120.5 s: enough to pass the second minute without nearing a
        // third.
        for (int frame = 0; frame < 3600 * 2 + 30; ++frame) probe.AfterFrame(host, 1.0 / 60.0);
        probe.Finish(host);
    }
    std::rewind(out);
    std::vector<nlohmann::json> lines;
    char line[4096];
    while (std::fgets(line, sizeof line, out)) lines.push_back(nlohmann::json::parse(line));
    std::fclose(out);
    ASSERT_EQ(lines.size(), 3u);  // minutes 1 and 2, then the summary
    EXPECT_EQ(lines[0]["probe"], 1);
    EXPECT_EQ(lines[1]["probe"], 2);
    EXPECT_EQ(lines[2]["probe"], "end");
    EXPECT_EQ(lines[0]["save"], "valid");
    EXPECT_EQ(lines[2]["savesValid"], 3);
    // The -2 and the null count as bad and stay out of minMoney, which is therefore 3 and not -2.
    EXPECT_EQ(lines[2]["badMoney"], 2);
    EXPECT_GE(lines[2]["moneySamples"].get<int>(), 120);  // one a second
    EXPECT_EQ(lines[2]["minMoney"], 3.0);
    EXPECT_EQ(lines[2]["movedAside"], 0);
    EXPECT_GT(lines[2]["rssKb"].get<long>(), 0);
    EXPECT_GT(lines[2]["firstMinuteRssKb"].get<long>(), 0);
    EXPECT_GT(lines[2]["heapKb"].get<long>(), 0);
    EXPECT_GE(lines[2]["allocatorKb"].get<long>(), lines[2]["heapKb"].get<long>());
    EXPECT_GT(lines[2]["firstMinuteHeapKb"].get<long>(), 0);
}

// The live heap follows what the game holds, not what the allocator or the sanitizer keep mapped:
// a block counts while it is held and stops counting when freed (into the sanitizer's quarantine
// or the C library's free lists, which the resident memory still shows).
TEST_F(SoakProbeTest, LiveHeapCountsHeldBlocksOnly) {
    constexpr size_t kBlock = 32u << 20;
    const long before = app::SoakProbe::HeapNow().liveKb;
    auto* block = new char[kBlock];
    for (size_t i = 0; i < kBlock; i += 4096) block[i] = char(i);
    const long held = app::SoakProbe::HeapNow().liveKb;
    delete[] block;
    const long after = app::SoakProbe::HeapNow().liveKb;
    // The block is 32768 KB, so the reading must rise by at least 32704 KB; the 64 KB leave room
    // for other blocks freed meanwhile.
    EXPECT_GE(held - before, long(kBlock / 1024) - 64);
    EXPECT_LE(after - before, 1024);
}

TEST_F(SoakProbeTest, NotesASaveMovedAside) {
    WriteSave(10);
    std::ofstream(save + ".corrupt-20260101T000000Z") << "x";
    app::ScriptHost host;
    host.dump = [] { return nlohmann::json{{"money", 1.0}}; };
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    app::SoakProbe probe(out);
    // Finish is called without a single frame before it and must still write its summary line.
    probe.Finish(host);
    std::rewind(out);
    char line[4096];
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    std::fclose(out);
    EXPECT_EQ(nlohmann::json::parse(line)["movedAside"], 1);
}

}  // namespace
