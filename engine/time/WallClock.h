// WallClock: the real date and time (UTC) that waits counted in real minutes read, so they go on
// while the game is closed. Automation and tests move it forward with Advance; nothing else does.
// Also the one text form such moments are stored in: the invariant culture's general date and time,
// "MM/dd/yyyy HH:mm:ss" (12/30/2026 09:05:03).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WallClock {
public:
    // Seconds since 1970-01-01 00:00:00 UTC, plus whatever Advance added.
    static int64_t NowUtcSeconds();
    static void Advance(int64_t seconds) { offset_ += seconds; }
    static void Reset() { offset_ = 0; }

    static std::string FormatInvariant(int64_t utcSeconds);
    // The moment written by FormatInvariant; nullopt for anything else (blank, another form, a
    // month 13, a day the month does not have, ...).
    static std::optional<int64_t> ParseInvariant(std::string_view text);

private:
    static inline int64_t offset_ = 0;
};

}  // namespace engine
