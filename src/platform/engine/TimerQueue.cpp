/*
 * Stores one-shot callbacks with their due times and fires them in order when RunDue is called.
 */
#include "platform/engine/TimerQueue.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace Qent {

// Ids start at 1, which leaves 0 free for Timers to mean that nothing was scheduled.
int TimerQueue::Schedule(double due, std::function<void()> fn) {
    entries_.push_back({++lastId_, due, std::move(fn)});
    return lastId_;
}

void TimerQueue::Cancel(int id) {
    std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
}

void TimerQueue::RunDue(double now) {
    // The earliest entry is searched anew each time because a callback may schedule or cancel
    // others; one it adds that is already due fires in this same call.
    for (;;) {
        auto it = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due < b.due || (a.due == b.due && a.id < b.id);
        });
        if (it == entries_.end() || it->due > now + 1e-5) return;  // float delays vs summed float steps
        // Taken out before the call, since the callback may reallocate entries_.
        auto fn = std::move(it->fn);
        entries_.erase(it);
        try {
            if (fn) fn();
        } catch (const std::exception& e) {
            LogError(std::string("Timer failed: ") + e.what());
        } catch (...) {
            LogError("Timer failed");
        }
    }
}

int TimerQueue::pending() const { return static_cast<int>(entries_.size()); }

}  // namespace Qent
