/*
 * Sends log lines through one replaceable sink: the level helpers call Write, which hands the
 * message to the installed sink, or to stderr when none is set. The sink and the minimum level are
 * static state shared by all callers. LogCapture puts itself in as the sink and restores the
 * previous one when destroyed, so nested captures must end in reverse order.
 */
#include "engine/log/Debug.h"

#include <cstdio>

namespace engine {

namespace {
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
void WriteStderr(LogLevel level, std::string_view message) {
    if (level < MinimumLevel()) return;
    const char* tag = level == LogLevel::Verbose ? "verbose"
                      : level == LogLevel::Info  ? "info"
                      : level == LogLevel::Warning ? "warning"
                                                   : "error";
    // The precision argument bounds the read, because a string_view need not end in a null
    // character.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    if (auto& sink = CurrentSink()) {
        sink(level, message);
    } else {
        WriteStderr(level, message);
    }
}

void Debug::LogVerbose(std::string_view message) { Write(LogLevel::Verbose, message); }
void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

Debug::Sink Debug::SetSink(Sink sink) {
    // A moved-from std::function has an unspecified value, so the slot must be assigned again
    // right after.
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Debug::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
    // The lambda keeps `this`, so the capture must stay at one address while installed.
    previous_ = Debug::SetSink([this](LogLevel level, std::string_view message) {
        entries_.push_back({level, std::string(message)});
        if (!quiet_) {
            // An empty previous_ means stderr was the output, so the minimum level still applies
            // to forwarded lines.
            if (previous_) previous_(level, message); else WriteStderr(level, message);
        }
    });
}

LogCapture::~LogCapture() { Debug::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (const auto& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : entries_)
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_) n += e.level == level ? 1 : 0;
    return n;
}

}  // namespace engine
