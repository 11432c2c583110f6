// AnalyticsService: the game's local analytics. Each progression event becomes one JSON line in
// "analytics.jsonl" in the persistent data folder and one line in the log:
//   {"status":"Start","progression":["BIOME_START","biome_0"],"score":null,"time":"2026-12-30T01:44:03.120Z"}
// `progression` holds one to three strings; `score` is a number or null; `time` is UTC.
//
// Events are recorded whether or not Initialize ran (callers never wait for it). A line that cannot
// be written is reported as a log error and the game goes on. Main thread only.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class ProgressionStatus : int32_t { Start = 0, Complete = 1, Fail = 2 };

// "Start", "Complete", "Fail".
const char* ToString(ProgressionStatus status);

class AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Marks the service started and logs where events go. Calling it again does nothing.
    static void Initialize();
    static bool isInitialized();

    // Records one event. Progression strings after the first empty one are not sent (an event
    // names one to three levels, outermost first). Returns false when the line could not be written.
    static bool NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02 = {}, std::string_view progression03 = {},
                                    std::optional<int32_t> score = std::nullopt);
    static bool NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02, int32_t score) {
        return NewProgressionEvent(status, progression01, progression02, {}, score);
    }

    // Full path of the events file in the current data folder.
    static std::string eventsPath();
    // Events recorded (written or not) since start or Reset.
    static int32_t eventCount();
    // The JSON text of the last event (without the newline); empty when none.
    static const std::string& lastEventLine();

    // Forgets the started flag and the counters (tests).
    static void Reset();
};

}  // namespace engine
