/*
 * Turns the command line into an Options value in one pass from left to right, then checks the
 * combinations that cannot work together. The first problem ends the parse with nullopt and a
 * reason in error, so no half-filled Options gets out. When an option is repeated, the later value
 * replaces the earlier one.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace app {

namespace {
// Accepts the text only if all of it is a number that fits T, so "12x" and an overflowing value
// both fail. After a failure out may already hold the leading part (12 for "12x"), so callers must
// test the result before using it.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* UsageText() {
    // The text is kept by hand: its defaults and limits repeat those in ParseOptions and the
    // Options fields and have to change with them.
    return "usage: shardpaws [--headless] [--data-dir DIR] [--content DIR] [--seed N] [--script FILE]\n"
           "                 [--frames N] [--screenshot FILE] [--window WxH] [--stats] [--verbose] [--help]\n"
           "                 [--bot MINUTES] [--probe]\n"
           "  --headless         no window and no sound; fixed 1/60 s frames as fast as the CPU allows\n"
           "  --data-dir DIR     where the save and the preferences live (default ~/.local/share/shardpaws)\n"
           "  --content DIR      the designer data folder (default: the source tree's content/)\n"
           "  --seed N           repeatable random numbers\n"
           "  --script FILE      run an automation script (commands in app/README.md)\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  write a PNG of the last frame (not with --headless;\n"
           "                     SDL_VIDEODRIVER=offscreen renders without a display)\n"
           "  --window WxH       window size (default 540x960); with --headless the screen size\n"
           "                     (default 1080x1920)\n"
           "  --stats            show the frame statistics overlay (F3 toggles it)\n"
           "  --verbose          log the details of every service at start\n"
           "  --bot MINUTES      the player bot plays a fresh game for that much game time (up to 1440),\n"
           "                     printing a JSON line per milestone and a summary\n"
           "  --probe            each minute of game time print a JSON line: the balance, whether the\n"
           "                     save on disk reads back, the resident memory (for soak runs)\n"
           "  --help             print this and exit\n"
           "       shardpaws --check-content [DIR]\n"
           "  --check-content    only check the content folder (DIR, else --content, else the default):\n"
           "                     exit 0 when it is good, 3 with the list of problems";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // It is taken whatever it looks like: after --script, even "--stats" is the file name. On
        // null the error is already set and the caller only has to return.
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
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--data-dir") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            if (!*v) { error = "--data-dir needs a folder"; return std::nullopt; }
            o.dataDir = v;
        } else if (a == "--check-content") {
            o.checkContent = true;
            // The folder is optional, so the next argument is looked at before it is consumed. One
            // that starts with "--" is left for the loop. The folder's existence is not tested
            // here, unlike with --content.
            if (i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0) o.contentDir = argv[++i];
        } else if (a == "--content") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            std::error_code ec;
            // The error_code overload reports failures as false instead of throwing, so an
            // unreadable path gets the same message as a missing one. A plain file is refused too.
            if (!*v || !std::filesystem::is_directory(v, ec)) {
                error = std::string("--content: no folder '") + v + "'";
                return std::nullopt;
            }
            o.contentDir = v;
        } else if (a == "--seed") {
            const char* v = value(a);
            uint32_t s = 0;
            if (!v) return std::nullopt;
            // The unsigned 32-bit type sets the range: "-1" and 4294967296 are both refused, while
            // 0 is a valid seed.
            if (!ParseNumber(v, s)) { error = std::string("--seed expects a whole number, got '") + v + "'"; return std::nullopt; }
            o.seed = s;
        } else if (a == "--script") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            o.scriptPath = v;
        } else if (a == "--bot") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            // strtod, not from_chars: the browser's libc++ has no floating-point from_chars.
            char* end = nullptr;
            const double m = std::strtod(v, &end);
            // An empty value leaves end on the terminator just as a full parse does, so it needs
            // its own test. "10m" stops at the letter, and "inf" or "nan" parse but are not
            // finite. Exactly 1440 is accepted.
            if (!*v || *end || !std::isfinite(m) || m <= 0 || m > 1440) {
                error = std::string("--bot expects minutes above 0 and at most 1440, got '") + v + "'";
                return std::nullopt;
            }
            o.botMinutes = m;
        } else if (a == "--probe") {
            o.probe = true;
        } else if (a == "--frames") {
            const char* v = value(a);
            int64_t n = 0;
            if (!v) return std::nullopt;
            // The type is signed, so "-5" parses and must be refused by the second test. Zero is
            // allowed.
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
            // For "540x960" the x is at 3, giving 540 and 960. Its absence must be tested first,
            // since npos + 1 wraps to 0 and the height would be read from the whole text.
            if (x == std::string_view::npos || !ParseNumber(s.substr(0, x), w) || !ParseNumber(s.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = std::string("--window expects WIDTHxHEIGHT (64..8192), got '") + v + "'";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
            o.windowGiven = true;
        } else if (a == "--help" || a == "-h") {
            // Asking for help is never an error, whatever else is on the line.
            Options help;
            // The fresh object drops whatever earlier arguments set. Returning at once also skips
            // the arguments after this one and the combination checks below.
            help.help = true;
            return help;
        } else {
            error = "unknown argument '" + std::string(a) + "'";
            return std::nullopt;
        }
    }
    // These checks wait until the whole line has been read, so the order in which the two options
    // were given does not matter.
    if (o.botMinutes && !o.scriptPath.empty()) {
        error = "--bot plays by itself and cannot run a --script as well";
        return std::nullopt;
    }
    if (o.headless && !o.screenshotPath.empty()) {
        error = "--screenshot needs a rendered frame, which --headless does not make "
                "(leave out --headless; SDL_VIDEODRIVER=offscreen renders without a display)";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
