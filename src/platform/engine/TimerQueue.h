#pragma once
// The engine's one-shot fixed-step timers (see Timers.h).
#include <functional>
#include <vector>

namespace Qent {

class TimerQueue {
public:
    int Schedule(double due, std::function<void()> fn);
    void Cancel(int id);
    // Fires everything due by `now`, earliest first (ties in scheduling order).
    void RunDue(double now);
    int pending() const;
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        int id;
        double due;
        std::function<void()> fn;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace Qent
