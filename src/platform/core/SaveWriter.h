#pragma once
// The one place the player's files reach the disk. A commit names one or more files of the data
// folder with their whole new content: every file is written to a fresh temporary file and synced
// first, then each is renamed over its name in the listed order. A file whose content guards
// another (a digest) is listed first, so a crash between two renames leaves the guarded file's
// synced temporary copy behind for the next start to finish the job with. A commit that fails
// before its first rename leaves no temporary file behind; one that fails after it keeps the
// temporary files not yet renamed, for the same reason.
//
// Commits that share a file run in the order they were submitted; a later commit that holds every
// file of a waiting one replaces it (its content is newer). A commit that fails stays queued and is
// retried, later commits of the same files wait behind it; after kAttemptsBeforeStuck failures in a
// row the writer reports itself stuck until a commit succeeds again.
//
// By default Submit writes before it returns. With background writing on, a thread does the
// writing and the syncing, so the caller (the frame) only pays for copying the content; Drain
// waits for what is queued (normal exit does).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/SafeFile.h"

namespace Qent {

struct SaveFile {
    std::string folder;
    std::string name;
    std::string content;
};

struct SaveJob {
    std::vector<SaveFile> files;
    SafeFile::FaultHook fault;  // tests: simulated failures of single steps
};

class SaveWriter {
public:
    static constexpr int kAttemptsBeforeStuck = 3;

    struct Status {
        uint64_t committed = 0;  // commits that reached the disk, counted from the start
        size_t queued = 0;       // commits not yet on disk (a running one included)
        bool stuck = false;      // some commit failed kAttemptsBeforeStuck times in a row
        std::string lastError;   // of the last failure, empty after a success
    };

    // The writer the game's stores share. Never destroyed: the exit path may still submit.
    static SaveWriter& Shared();

    SaveWriter();
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void SetBackground(bool on);
    bool background() const;

    // Queues a commit. Without background writing it is written now (with whatever waits before
    // it): false when it could not be (it stays queued and is retried). With background writing
    // it returns at once, true, and failures show in status().
    bool Submit(SaveJob job);
    // The newest content submitted for folder/name that may not be on disk yet.
    std::optional<std::string> Pending(const std::string& folder, std::string_view name) const;
    // Without background writing: retries the failed commits whose wait is over.
    void Pump();
    // Writes everything queued, trying each failed commit again now; false when some commit
    // could not be written. Background writing goes on afterwards.
    bool Drain();
    Status status() const;
    // Forgets the waiting commits that write folder/name (as a process that dies would).
    void Forget(const std::string& folder, std::string_view name);
    // Forgets every queued commit (tests: the next test is a new installation).
    void DiscardForTests();

private:
    struct Entry {
        SaveJob job;
        uint64_t id = 0;
        int attempts = 0;
        bool running = false;
        double retryAt = 0;  // seconds on the steady clock
    };

    static bool Overlaps(const SaveJob& a, const SaveJob& b);
    static bool Covers(const SaveJob& outer, const SaveJob& inner);
    static std::optional<std::string> Run(const SaveJob& job);
    static double Now();

    // The first entry that may run now (no earlier entry shares a file), or queue_.end().
    std::deque<Entry>::iterator NextRunnable(bool ignoreWait, const std::set<uint64_t>& skip);
    // Runs one entry with the lock released; true when it succeeded.
    bool RunEntry(std::unique_lock<std::mutex>& lock, std::deque<Entry>::iterator it);
    void RunAvailable(std::unique_lock<std::mutex>& lock, bool ignoreWait);
    void ThreadMain();
    void StopThread(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Entry> queue_;
    uint64_t committed_ = 0;
    uint64_t lastId_ = 0;
    std::string lastError_;
    bool background_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace Qent
