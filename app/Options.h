// Command-line options of the shardpaws executable.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool help = false;     // print the usage and exit 0
    bool headless = false;
    bool verbose = false;  // service details in the log
    std::string dataDir;
    std::string contentDir;
    std::optional<uint32_t> seed;
    std::string scriptPath;
    std::optional<int64_t> frames;
    std::string screenshotPath;
    int windowWidth = 540;
    int windowHeight = 960;
    // --window was given: a headless run then takes that screen size instead of its 1080x1920.
    bool windowGiven = false;
    bool stats = false;
    // --check-content [DIR]: only check the content folder (DIR, else --content, else the default).
    bool checkContent = false;
    // --bot MINUTES: the player bot plays a fresh game for that many minutes of game time.
    std::optional<double> botMinutes;
    // --probe: the soak probe prints a JSON line each minute of game time (balance, save, memory).
    bool probe = false;
};

// Parses argv. On failure returns nullopt and sets `error` to a one-line reason. Options that
// cannot work together, and a --content folder that is not there, are failures too.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();

}  // namespace app
