#pragma once
// Runs the routines and delayed invokes of every component.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace Qent {

class Component;
class Object;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t running() const;

    void Invoke(Component& owner, std::function<void()> fn, double due, double interval);
    void CancelInvokes(const Component& owner);
    bool IsInvoking(const Component& owner) const;
    void OwnerGone(const Component& owner);  // stops routines and invokes

    // Invokes due by `now`, then routines whose wait is over (everything but end-of-frame).
    void ResumePhase(int64_t frame, double time, double realtime);
    void EndOfFramePhase(int64_t frame);
    void Clear();  // destroys every routine frame (engine teardown)

private:
    void Resume(RoutineState& s);
    void Kill(RoutineState& s);
    void Compact();
    bool Ready(const RoutineState& s, int64_t frame, double time, double realtime) const;

    std::vector<std::unique_ptr<RoutineState>> states_;
    uint64_t lastId_ = 0;
    struct InvokeEntry {
        const Component* owner;
        std::weak_ptr<const Object> life;
        std::function<void()> fn;
        double due;
        double interval;  // < 0: once
        bool cancelled = false;
    };
    std::vector<InvokeEntry> invokes_;
    int depth_ = 0;  // > 0 while resuming; compaction waits
};

}  // namespace Qent
