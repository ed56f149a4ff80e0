#include "platform/core/SaveWriter.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <utility>

#include "platform/core/Log.h"

namespace Qent {

namespace {

// Waits between attempts of a failing commit: quick at first (a passing hiccup), then calmer.
double RetryDelay(int attempts) {
    static constexpr double kDelays[] = {0.2, 0.5, 1.0, 2.0, 5.0};
    const size_t i = static_cast<size_t>(std::clamp(attempts - 1, 0, 4));
    return kDelays[i];
}

std::string Names(const SaveJob& job) {
    std::string out;
    for (const SaveFile& f : job.files) {
        if (!out.empty()) out += " and ";
        out += f.name;
    }
    return out;
}

}  // namespace

SaveWriter& SaveWriter::Shared() {
    static SaveWriter* const writer = new SaveWriter();
    return *writer;
}

SaveWriter::SaveWriter() = default;

SaveWriter::~SaveWriter() {
    std::unique_lock lock(mutex_);
    StopThread(lock);
}

double SaveWriter::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool SaveWriter::Overlaps(const SaveJob& a, const SaveJob& b) {
    for (const SaveFile& x : a.files)
        for (const SaveFile& y : b.files)
            if (x.name == y.name && x.folder == y.folder) return true;
    return false;
}

bool SaveWriter::Covers(const SaveJob& outer, const SaveJob& inner) {
    return std::all_of(inner.files.begin(), inner.files.end(), [&](const SaveFile& x) {
        return std::any_of(outer.files.begin(), outer.files.end(),
                           [&](const SaveFile& y) { return x.name == y.name && x.folder == y.folder; });
    });
}

std::optional<std::string> SaveWriter::Run(const SaveJob& job) {
    std::set<std::string> folders;
    // Until the first rename nothing of the commit counts: its temporary files would only hold
    // space (on a full disk, the space the next attempt needs). After it, the rest are kept for
    // the next start to finish the commit with.
    auto unstage = [&](size_t staged) {
        for (size_t i = 0; i < staged; ++i) SafeFile::Unstage(job.files[i].folder, job.files[i].name);
    };
    for (size_t i = 0; i < job.files.size(); ++i) {
        const SaveFile& f = job.files[i];
        if (folders.insert(f.folder).second) {
            std::error_code ec;
            std::filesystem::create_directories(f.folder, ec);  // a folder removed while running comes back
        }
        if (auto e = SafeFile::Stage(f.folder, f.name, f.content, job.fault)) {
            unstage(i);
            return e;
        }
    }
    for (size_t i = 0; i < job.files.size(); ++i) {
        if (auto e = SafeFile::Publish(job.files[i].folder, job.files[i].name, job.fault)) {
            if (i == 0) unstage(job.files.size());
            return e;
        }
    }
    for (const std::string& folder : folders)
        if (auto e = SafeFile::SyncFolder(folder)) return e;
    return std::nullopt;
}

void SaveWriter::SetBackground(bool on) {
    std::unique_lock lock(mutex_);
    if (on == background_) return;
    if (!on) {
        StopThread(lock);
        background_ = false;
        return;
    }
    background_ = true;
    stop_ = false;
    thread_ = std::thread([this] { ThreadMain(); });
}

bool SaveWriter::background() const {
    std::lock_guard lock(mutex_);
    return background_;
}

void SaveWriter::StopThread(std::unique_lock<std::mutex>& lock) {
    if (!thread_.joinable()) return;
    stop_ = true;
    wake_.notify_all();
    lock.unlock();
    thread_.join();
    lock.lock();
    stop_ = false;
}

bool SaveWriter::Submit(SaveJob job) {
    std::unique_lock lock(mutex_);
    // A waiting commit whose every file this one rewrites is dropped, unless a commit after it
    // shares one of its files (their order must stay as it was).
    for (size_t i = queue_.size(); i-- > 0;) {
        Entry& e = queue_[i];
        if (e.running || !Covers(job, e.job)) continue;
        bool later = false;
        for (size_t j = i + 1; j < queue_.size() && !later; ++j) later = Overlaps(queue_[j].job, e.job);
        if (!later) queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const uint64_t id = ++lastId_;
    queue_.push_back(Entry{std::move(job), id});
    if (background_) {
        wake_.notify_all();
        return true;
    }
    RunAvailable(lock, true);
    // Still queued: it failed, or waits behind a commit that failed.
    return std::none_of(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.id == id; });
}

std::deque<SaveWriter::Entry>::iterator SaveWriter::NextRunnable(bool ignoreWait,
                                                                  const std::set<uint64_t>& skip) {
    const double now = Now();
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->running || skip.count(it->id)) continue;
        if (!ignoreWait && it->retryAt > now) continue;
        const bool blocked =
            std::any_of(queue_.begin(), it, [&](const Entry& earlier) { return Overlaps(earlier.job, it->job); });
        if (!blocked) return it;
    }
    return queue_.end();
}

bool SaveWriter::RunEntry(std::unique_lock<std::mutex>& lock, std::deque<Entry>::iterator it) {
    it->running = true;
    const uint64_t id = it->id;
    const SaveJob job = it->job;
    lock.unlock();
    const std::optional<std::string> error = Run(job);
    lock.lock();
    // Find it again: entries before it may have left while the lock was free.
    auto self = std::find_if(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.id == id; });
    if (self == queue_.end()) return !error;  // discarded by a test meanwhile
    if (!error) {
        if (self->attempts > 0)
            Log("Saved " + Names(job) + " after " + std::to_string(self->attempts + 1) + " attempts");
        queue_.erase(self);
        ++committed_;
        lastError_.clear();
        idle_.notify_all();
        return true;
    }
    self->running = false;
    ++self->attempts;
    self->retryAt = Now() + RetryDelay(self->attempts);
    lastError_ = *error;
    const std::string folder = job.files.empty() ? std::string() : job.files.front().folder;
    if (self->attempts == 1) {
        LogError("Could not save " + Names(job) + " in " + folder + ": " + *error +
                 ". Trying again; choose a writable data folder with --data-dir DIR.");
    } else if (self->attempts == kAttemptsBeforeStuck) {
        LogError("Still could not save " + Names(job) + " in " + folder + " after " +
                 std::to_string(self->attempts) + " attempts: " + *error);
    }
    idle_.notify_all();
    return false;
}

void SaveWriter::RunAvailable(std::unique_lock<std::mutex>& lock, bool ignoreWait) {
    // Each entry gets one attempt per call, so a failing one cannot spin here.
    std::set<uint64_t> tried;
    for (auto it = NextRunnable(ignoreWait, tried); it != queue_.end(); it = NextRunnable(ignoreWait, tried)) {
        tried.insert(it->id);
        RunEntry(lock, it);
    }
}

void SaveWriter::Pump() {
    std::unique_lock lock(mutex_);
    if (!background_) RunAvailable(lock, false);
}

bool SaveWriter::Drain() {
    std::unique_lock lock(mutex_);
    const bool wasBackground = background_;
    StopThread(lock);
    background_ = false;
    RunAvailable(lock, true);
    const bool done = queue_.empty();
    if (wasBackground) {
        lock.unlock();
        SetBackground(true);
    }
    return done;
}

void SaveWriter::ThreadMain() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        auto it = NextRunnable(false, {});
        if (it != queue_.end()) {
            RunEntry(lock, it);
            continue;
        }
        // Sleep until a submit, a stop, or the earliest retry.
        // Entries that never ran are waiting behind others; only retries have a time of their own.
        std::optional<double> wakeAt;
        for (const Entry& e : queue_)
            if (!e.running && e.attempts > 0 && (!wakeAt || e.retryAt < *wakeAt)) wakeAt = e.retryAt;
        if (!wakeAt) {
            wake_.wait(lock);
        } else {
            const double wait = std::max(0.0, *wakeAt - Now());
            wake_.wait_for(lock, std::chrono::duration<double>(wait));
        }
    }
}

std::optional<std::string> SaveWriter::Pending(const std::string& folder, std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
        for (const SaveFile& f : it->job.files)
            if (f.name == name && f.folder == folder) return f.content;
    return std::nullopt;
}

SaveWriter::Status SaveWriter::status() const {
    std::lock_guard lock(mutex_);
    Status s;
    s.committed = committed_;
    s.queued = queue_.size();
    s.stuck = std::any_of(queue_.begin(), queue_.end(),
                          [](const Entry& e) { return e.attempts >= kAttemptsBeforeStuck; });
    s.lastError = lastError_;
    return s;
}

void SaveWriter::Forget(const std::string& folder, std::string_view name) {
    std::lock_guard lock(mutex_);
    std::erase_if(queue_, [&](const Entry& e) {
        return !e.running && std::any_of(e.job.files.begin(), e.job.files.end(), [&](const SaveFile& f) {
                   return f.name == name && f.folder == folder;
               });
    });
}

void SaveWriter::DiscardForTests() {
    std::unique_lock lock(mutex_);
    // A running commit finishes (or fails) on its own first; then everything is forgotten.
    idle_.wait(lock, [&] { return std::none_of(queue_.begin(), queue_.end(), [](const Entry& e) { return e.running; }); });
    queue_.clear();
    lastError_.clear();
}

}  // namespace Qent
