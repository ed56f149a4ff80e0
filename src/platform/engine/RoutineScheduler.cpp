/*
 * Runs coroutine routines and delayed calls on behalf of components. Start runs a routine at once
 * until it first suspends; after that ResumePhase and EndOfFramePhase resume it when the wait held
 * in its RoutineState is over. Kill destroys the coroutine frame but leaves the entry in states_,
 * and Compact erases such entries once depth_ is back to 0, so index loops stay valid while
 * routines start or stop others. Invokes work alike: they are flagged as cancelled first and
 * erased after the invoke pass.
 */
#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/Component.h"

namespace Qent {

namespace {
constexpr double kTimeSlack = 1e-5;  // fixed steps summed in floats land a hair short of the target

// An empty predicate, or one that throws, counts as true, so an Until wait ends instead of failing
// again every frame.
bool Check(const std::function<bool()>& pred) {
    if (!pred) return true;
    try {
        return pred();
    } catch (...) {
        LogError("Routine wait condition failed");
        return true;
    }
}
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (owner.isGone() || !owner.gameObject() || !owner.gameObject()->activeInHierarchy()) {
        LogWarning("StartRoutine: " + (owner.gameObject() ? owner.gameObject()->name : owner.name) +
                   " is inactive or destroyed; the routine does not run");
        // Release took the frame out of the Routine, so it has to be destroyed here or it would
        // leak.
        h.destroy();
        return {};
    }
    auto s = std::make_unique<RoutineState>();
    s->id = ++lastId_;
    s->owner = &owner;
    s->root = h;
    s->leaf = h;
    h.promise().state = s.get();
    // The state is in states_ before the first step runs, so the routine can already be found and
    // stopped from inside that step. raw stays valid if the step starts more routines, because a
    // growing vector moves only the unique_ptrs.
    RoutineState* raw = s.get();
    states_.push_back(std::move(s));
    const RoutineHandle handle{raw->id};
    Resume(*raw);
    return handle;
}

// Runs one step. The old wait is cleared first, so only what this step awaits counts afterwards.
// While running is set, Kill merely marks the routine, and the check after the step then destroys
// it; a routine can therefore stop itself without losing its frame in mid-execution.
void RoutineScheduler::Resume(RoutineState& s) {
    s.running = true;
    s.wait = {};
    ++depth_;
    s.leaf.resume();
    --depth_;
    s.running = false;
    if (s.done || s.stopped) Kill(s);
}

void RoutineScheduler::Kill(RoutineState& s) {
    s.stopped = true;
    if (s.running || !s.root) return;  // a running routine ends when it next suspends
    Routine::Handle root = s.root;
    // Cleared before destroy, because destructors in the frame may call Stop or StopAll and must
    // find no root to destroy a second time.
    s.root = nullptr;
    s.leaf = nullptr;
    root.destroy();  // also ends the nested routines it was awaiting
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->id == handle.id) Kill(*states_[i]);
}

void RoutineScheduler::StopAll(const Component& owner) {
    // The count is fixed up front: routines that destructors start during the loop land past n and
    // are not stopped here.
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i)
        if (states_[i]->owner == &owner && states_[i]->root) Kill(*states_[i]);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& s : states_)
        if (s->id == handle.id) return s->root && !s->stopped;
    return false;
}

size_t RoutineScheduler::running() const {
    return static_cast<size_t>(
        std::count_if(states_.begin(), states_.end(), [](const auto& s) { return s->root && !s->stopped; }));
}

void RoutineScheduler::Invoke(Component& owner, std::function<void()> fn, double due, double interval) {
    if (owner.isGone() || !fn) return;
    // The weak pointer lets ResumePhase notice a freed owner before it follows the raw one.
    invokes_.push_back({&owner, owner.weak_from_this(), std::move(fn), due, interval});
}

void RoutineScheduler::CancelInvokes(const Component& owner) {
    for (auto& e : invokes_)
        if (e.owner == &owner) e.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component& owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeEntry& e) { return e.owner == &owner && !e.cancelled; });
}

void RoutineScheduler::OwnerGone(const Component& owner) {
    StopAll(owner);
    CancelInvokes(owner);
}

bool RoutineScheduler::Ready(const RoutineState& s, int64_t frame, double time, double realtime) const {
    const RoutineWait& w = s.wait;
    // A wait stamped with frame 10 is not ready before frame 11, even if its time or condition is
    // already met.
    if (frame <= w.frame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::Seconds: return time + kTimeSlack >= w.until;
        case RoutineWait::Kind::Realtime: return realtime + kTimeSlack >= w.until;
        case RoutineWait::Kind::EndOfFrame: return false;
        case RoutineWait::Kind::Until: return Check(w.predicate);
        case RoutineWait::Kind::While: return !Check(w.predicate);
    }
    return false;
}

void RoutineScheduler::ResumePhase(int64_t frame, double time, double realtime) {
    // Invokes added by a callback lie past ni and are first looked at in the next ResumePhase.
    const size_t ni = invokes_.size();
    for (size_t i = 0; i < ni; ++i) {
        InvokeEntry& e = invokes_[i];
        if (e.cancelled) continue;
        if (e.life.expired() || e.owner->isGone()) {
            e.cancelled = true;
            continue;
        }
        if (time + kTimeSlack < e.due) continue;
        auto fn = e.fn;  // the call may add invokes (and move the vector)
        // A repeat advances from its due time, not from now, so lateness does not add up: due 1.0
        // with interval 0.5, fired at 1.02, is next due at 1.5. The floor of 1e-4 keeps an
        // interval of 0 moving forward. This happens before the call, since e may dangle after it.
        if (e.interval >= 0)
            e.due += std::max(e.interval, 1e-4);
        else
            e.cancelled = true;
        try {
            fn();
        } catch (const std::exception& ex) {
            LogError(std::string("Invoke failed: ") + ex.what());
        } catch (...) {
            LogError("Invoke failed");
        }
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });

    // Keeps a Compact reached from inside a routine from shifting the entries under this loop.
    ++depth_;
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *states_[i];
        if (s.root && !s.stopped && !s.running && Ready(s, frame, time, realtime)) Resume(s);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::EndOfFramePhase(int64_t frame) {
    ++depth_;
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *states_[i];
        // Unlike in Ready, a wait recorded in this very frame qualifies. A routine that waits for
        // end of frame again during this pass is not resumed twice, since the index has moved on.
        if (s.root && !s.stopped && !s.running && s.wait.kind == RoutineWait::Kind::EndOfFrame && s.wait.frame <= frame)
            Resume(s);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (depth_ == 0) std::erase_if(states_, [](const auto& s) { return !s->root && !s->running; });
}

void RoutineScheduler::Clear() {
    // Destroying a frame runs destructors, which may start or stop routines.
    for (int round = 0; round < 8 && !states_.empty(); ++round) {
        // size() is read afresh on each turn, so routines started by destructors in this round are
        // killed too.
        for (size_t i = 0; i < states_.size(); ++i) Kill(*states_[i]);
        Compact();
    }
    invokes_.clear();
}

}  // namespace Qent
