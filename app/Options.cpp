#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace app {

namespace {
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* UsageText() {
    return "usage: shardpaws [--headless] [--data-dir DIR] [--content DIR] [--seed N] [--script FILE]\n"
           "                 [--frames N] [--screenshot FILE] [--window WxH] [--stats]\n"
           "       shardpaws --check-content [DIR]";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--data-dir") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            if (!*v) { error = "--data-dir needs a folder"; return std::nullopt; }
            o.dataDir = v;
        } else if (a == "--check-content") {
            o.checkContent = true;
            if (i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0) o.contentDir = argv[++i];
        } else if (a == "--content") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            o.contentDir = v;
        } else if (a == "--seed") {
            const char* v = value(a);
            uint32_t s = 0;
            if (!v) return std::nullopt;
            if (!ParseNumber(v, s)) { error = std::string("--seed expects a whole number, got '") + v + "'"; return std::nullopt; }
            o.seed = s;
        } else if (a == "--script") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            o.scriptPath = v;
        } else if (a == "--frames") {
            const char* v = value(a);
            int64_t n = 0;
            if (!v) return std::nullopt;
            if (!ParseNumber(v, n) || n < 0) { error = std::string("--frames expects a count, got '") + v + "'"; return std::nullopt; }
            o.frames = n;
        } else if (a == "--screenshot") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            o.screenshotPath = v;
        } else if (a == "--window") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            std::string_view s = v;
            size_t x = s.find('x');
            int w = 0, h = 0;
            if (x == std::string_view::npos || !ParseNumber(s.substr(0, x), w) || !ParseNumber(s.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = std::string("--window expects WIDTHxHEIGHT (64..8192), got '") + v + "'";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--help" || a == "-h") {
            error = UsageText();
            return std::nullopt;
        } else {
            error = "unknown argument '" + std::string(a) + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
