/*
 * Sends each message to stderr if the switch and threshold allow it, then to the registered
 * captures whatever those settings are. Captures add themselves to a shared list on construction
 * and leave it on destruction. The list mutex is taken before a capture's own mutex, and that
 * order must hold in new code.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace Qent {
namespace {
// Guards g_sinks and stays held during delivery, so a capture cannot finish its destructor while
// LogAt is still using it.
std::mutex g_sinksMutex;
std::vector<LogCapture*> g_sinks;
std::atomic<bool> g_toStderr{true};
std::atomic<LogLevel> g_threshold{LogLevel::Info};

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void LogAt(LogLevel level, std::string_view message) {
    // Relaxed loads are enough because these two settings guard no other data.
    if (g_toStderr.load(std::memory_order_relaxed) && level >= g_threshold.load(std::memory_order_relaxed)) {
        // Building the whole line first lets one fwrite carry prefix, text and newline together.
        std::string line = std::string(Prefix(level)) + std::string(message) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    std::lock_guard lock(g_sinksMutex);
    for (LogCapture* c : g_sinks) c->Add(LogEntry{level, std::string(message)});
}

void Log(std::string_view message) { LogAt(LogLevel::Info, message); }
void LogWarning(std::string_view message) { LogAt(LogLevel::Warning, message); }
void LogError(std::string_view message) { LogAt(LogLevel::Error, message); }
void SetLogToStderr(bool on) { g_toStderr.store(on); }
void SetLogThreshold(LogLevel lowest) { g_threshold.store(lowest); }
LogLevel LogThreshold() { return g_threshold.load(); }

LogCapture::LogCapture() {
    std::lock_guard lock(g_sinksMutex);
    g_sinks.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_sinksMutex);
    g_sinks.erase(std::remove(g_sinks.begin(), g_sinks.end(), this), g_sinks.end());
}

// Runs with the list mutex held, so logging from here would deadlock.
void LogCapture::Add(const LogEntry& e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
}

// Returns a copy, which stays valid while other threads keep logging.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace Qent
