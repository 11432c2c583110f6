#include <gtest/gtest.h>

#include "app/ScriptRunner.h"

using app::ScriptRunner;

TEST(ScriptRunnerTest, RejectsBadScriptsWithLineNumbers) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"frames 10\nfly 3\n", "s.txt:2: unknown command 'fly'"},
        {"wait\n", "s.txt:1: 'wait' takes 1 argument(s)"},
        {"wait -1\n", "expects a non-negative number"},
        {"expect money ~ 3\n", "unknown comparison '~'"},
        {"focus maybe\n", "expects true or false"},
        {"walkto 1 two\n", "'walkto' expects numbers"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(ScriptRunner::Parse(c.text, "s.txt", err)) << c.text;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
    std::string err;
    EXPECT_TRUE(ScriptRunner::Parse("# comment\n\nframes 3 # trailing\ntap \"Play Button\"\n", "s.txt", err)) << err;
}

TEST(ScriptRunnerTest, ComparesDumpValuesByPath) {
    nlohmann::json d = {{"gameState", "Started"}, {"money", 12.5}, {"pets", {{{"tier", 2}}}}, {"player", {{"x", 0.1f}}}};
    struct Case {
        const char* path;
        const char* op;
        const char* value;
        bool ok;
    } cases[] = {
        {"gameState", "==", "Started", true}, {"gameState", "!=", "Started", false}, {"money", ">", "12", true},
        {"money", "<=", "12.5", true},        {"pets[0].tier", "==", "2", true},     {"pets[1].tier", "==", "2", false},
        {"player.x", "==", "0.1", true},      {"nothing", "==", "1", false},         {"gameState", "<", "x", false},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(ScriptRunner::Compare(d, c.path, c.op, c.value, why), c.ok) << c.path << " " << c.op << " " << why;
        if (!c.ok) {
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(ScriptRunnerTest, WaitAndFramesHoldTheRightNumberOfFrames) {
    std::string err;
    auto r = ScriptRunner::Parse("wait 0.5\nframes 3\n", "s", err);
    ASSERT_TRUE(r);
    app::ScriptHost host;
    host.frameSeconds = [] { return 1.0f / 60.0f; };
    int frames = 0;
    while (r->Advance(host) == ScriptRunner::Status::Running) ++frames;
    EXPECT_EQ(frames, 33);
}
