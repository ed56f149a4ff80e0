#pragma once
// The engine log: lines at or above the threshold go to stderr; every line goes to any capture that is
// listening (tests read it), whatever the threshold.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Qent {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogAt(LogLevel level, std::string_view message);

// Turns the stderr copy on or off (tests keep it on; benchmarks turn it off).
void SetLogToStderr(bool on);
// The lowest level copied to stderr: Info (everything) until a program chooses; the game program
// keeps only warnings and errors unless asked to be verbose.
void SetLogThreshold(LogLevel lowest);
LogLevel LogThreshold();

// Collects every entry logged (from any thread) while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view text) const;                    // any level
    bool Contains(LogLevel level, std::string_view text) const;    // that level only
    int Count(LogLevel level) const;
    void Clear();

private:
    friend void LogAt(LogLevel, std::string_view);
    void Add(const LogEntry& e);
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace Qent
