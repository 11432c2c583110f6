/*
 * Turns progression events into JSON lines, appends them to a file in the data folder and mirrors
 * them to the verbose log. NewProgressionEvent builds the JSON, stores it as the last line, counts
 * it, and only then touches the disk, so the counters advance even when the write fails. The
 * started flag, the count and the last line live in one function-local object without locking.
 * Recording does not consult the started flag.
 */
#include "engine/platform/AnalyticsService.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"

namespace engine {

namespace {
struct AnalyticsState {
    bool initialized = false;
    int32_t events = 0;
    std::string lastLine;
};
// Built on first use, so it is ready even if called during static initialisation.
AnalyticsState& State() {
    static AnalyticsState s;
    return s;
}

// ISO-8601 UTC with milliseconds, so events of one second keep their order when sorted.
std::string UtcNowIso() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[96];  // room for any int the format could print
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

}  // namespace

// A value cast from outside the enum falls through to "Unknown" instead of returning nothing.
const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Unknown";
}

void AnalyticsService::Initialize() {
    AnalyticsState& s = State();
    if (s.initialized) return;
    s.initialized = true;
    Debug::LogVerbose("Analytics: initialised, events go to " + eventsPath());
}

bool AnalyticsService::isInitialized() { return State().initialized; }

std::string AnalyticsService::eventsPath() { return FileUtil::Join(Application::persistentDataPath(), kFileName); }

int32_t AnalyticsService::eventCount() { return State().events; }

const std::string& AnalyticsService::lastEventLine() { return State().lastLine; }

bool AnalyticsService::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                           std::string_view progression02, std::string_view progression03,
                                           std::optional<int32_t> score) {
    nlohmann::json event;
    event["status"] = ToString(status);
    nlohmann::json levels = nlohmann::json::array();
    levels.push_back(std::string(progression01));
    // The first string is pushed even when empty, so the array never is. A gap ends the list: "a",
    // "", "c" gives ["a"].
    if (!progression01.empty() && !progression02.empty()) {
        levels.push_back(std::string(progression02));
        if (!progression03.empty()) levels.push_back(std::string(progression03));
    }
    event["progression"] = std::move(levels);
    // The key is present without a score too, as null, which keeps a score of 0 distinct from
    // none.
    event["score"] = score ? nlohmann::json(*score) : nlohmann::json(nullptr);
    event["time"] = UtcNowIso();

    // Strings come from game code but may hold any bytes: replace invalid UTF-8 rather than throw.
    AnalyticsState& s = State();
    // Indent -1 puts everything on one line, and newlines inside strings are escaped, so one event
    // stays one line of the file.
    s.lastLine = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    ++s.events;
    Debug::LogVerbose("Analytics event: " + s.lastLine);

    // The data folder may have been removed while the game runs: make it again, as saves do.
    FileUtil::MakeDirectories(Application::persistentDataPath());
    const std::string path = eventsPath();
    // Append answers with the reason for a failure; an empty string means success.
    const std::string why = FileUtil::Append(path, s.lastLine + "\n");
    if (!why.empty()) {
        Debug::LogError("Analytics: cannot append to " + path + ": " + why);
        return false;
    }
    return true;
}

// Clears memory only; lines already in the events file stay.
void AnalyticsService::Reset() { State() = AnalyticsState{}; }

}  // namespace engine
