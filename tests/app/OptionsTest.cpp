/*
 * Feeds command lines to app::ParseOptions and checks either the reason for a refusal or the
 * values read. Reasons are matched as parts of the message, so its other wording may change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Options.h"

namespace {
// Takes the list by value because it puts a program name in front, the place argv[0] has in a real
// call.
std::optional<app::Options> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "shardpaws");
    return app::ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), error);
}
}  // namespace

// The screenshot and headless pair comes in both orders, so the clash must be found whichever is
// read first.
TEST(OptionsTest, RefusesWhatCannotWorkWithAReason) {
    struct Case {
        std::vector<const char*> args;
        const char* reason;
    } cases[] = {
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a rendered frame"},
        {{"--screenshot", "a.png", "--headless"}, "SDL_VIDEODRIVER=offscreen"},
        {{"--content", "/nonexistent/content"}, "--content: no folder '/nonexistent/content'"},
        {{"--content", ""}, "--content: no folder"},
        {{"--frames", "-1"}, "--frames expects a count"},
        {{"--frames", "1e19"}, "--frames expects a count"},
        {{"--window", "10x10"}, "--window expects WIDTHxHEIGHT"},
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--bot", "0"}, "--bot expects minutes above 0"},
        {{"--bot", "nan"}, "--bot expects minutes"},
        {{"--bot", "2000"}, "--bot expects minutes"},
        {{"--bot", "5", "--script", "a.txt"}, "cannot run a --script"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(OptionsTest, HelpAndVerboseAreOptionsNotErrors) {
    std::string error;
    // An unknown argument is refused on its own, but after --help it must not turn the request
    // into an error.
    auto help = Parse({"--headless", "--help", "--bogus"}, error);
    ASSERT_TRUE(help) << error;
    EXPECT_TRUE(help->help);
    // Needs a folder that exists, since --content refuses a missing one.
    auto o = Parse({"--verbose", "--content", SHARDPAWS_CONTENT_DIR, "--frames", "3"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->verbose);
    EXPECT_FALSE(o->help);
    EXPECT_EQ(o->frames, 3);
    EXPECT_NE(std::string(app::UsageText()).find("--verbose"), std::string::npos);
}
