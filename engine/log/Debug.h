// The engine's log: three levels, a default sink on stderr, and a capturing sink for tests.
// Below them, Verbose carries the details a normal start keeps quiet (shown from --verbose on).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Verbose, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Debug {
public:
    static void LogVerbose(std::string_view message);
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the output sink (nullptr restores stderr). Returns the previous sink.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static Sink SetSink(Sink sink);
    // Lines below this level are not written to stderr (captures still see everything). The
    // default is Info: verbose lines stay quiet.
    static void SetMinimumLevel(LogLevel level);
};

// While alive, records every log line (and still forwards to the previous sink unless `quiet`).
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    Debug::Sink previous_;
    bool quiet_;
};

}  // namespace engine
