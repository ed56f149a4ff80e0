/*
 * Passes control between a routine, the routines it awaits and whoever resumes them, through one
 * shared RoutineState. Awaiting a wait first records its terms in the state, then stores the
 * suspended coroutine as the leaf and returns to the resumer. Awaiting another routine makes the
 * child the leaf and runs it at once; when the child finishes, its parent becomes the leaf again
 * and continues. Only the end of the outermost routine sets done.
 */
#include "platform/engine/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace Qent {

namespace {
RoutineWait MakeWait(RoutineWait::Kind kind, double seconds = 0, std::function<bool()> pred = {}) {
    RoutineWait w;
    w.kind = kind;
    // Without a current engine, frame and until stay 0.
    if (Engine* e = Engine::Current()) {
        w.frame = e->clock().frameCount;
        // Kept as a deadline, not a countdown: at time 2.0, Seconds{0.5} gives 2.5.
        if (kind == RoutineWait::Kind::Seconds) w.until = e->clock().time + seconds;
        if (kind == RoutineWait::Kind::Realtime) w.until = e->RealtimeNow() + seconds;
    }
    w.predicate = std::move(pred);
    return w;
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this check a self-move would destroy the frame it is meant to keep.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    RoutineState* s = p.state;
    // A child that threw has set stopped, so its parent is not resumed as if the child had
    // succeeded; control goes back to the resumer instead.
    if (s && p.continuation && !s->stopped) {
        s->leaf = p.continuation;
        return p.continuation;  // the awaiting routine carries on in the same step
    }
    if (s && !p.continuation) s->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight to learn its type; it goes no further than the log.
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("Routine failed: ") + e.what());
    } catch (...) {
        LogError("Routine failed");
    }
    if (state) state->stopped = true;
}

void Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
    if (state) state->leaf = h;
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    if (state) state->wait = MakeWait(RoutineWait::Kind::NextFrame);
    return {state};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    if (state) state->wait = MakeWait(RoutineWait::Kind::Seconds, s.seconds);
    return {state};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(SecondsRealtime s) {
    if (state) state->wait = MakeWait(RoutineWait::Kind::Realtime, s.seconds);
    return {state};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    if (state) state->wait = MakeWait(RoutineWait::Kind::EndOfFrame);
    return {state};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Until u) {
    if (state) state->wait = MakeWait(RoutineWait::Kind::Until, 0, std::move(u.predicate));
    return {state};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(While w) {
    if (state) state->wait = MakeWait(RoutineWait::Kind::While, 0, std::move(w.predicate));
    return {state};
}

std::coroutine_handle<> Routine::promise_type::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutineState* s = parent.promise().state;
    // Sharing the parent's state lets the child's own waits reach the same scheduler record, at
    // any nesting depth.
    child.promise().state = s;
    child.promise().continuation = parent;
    if (s) s->leaf = child;
    return child;  // the nested routine's first segment runs now
}

}  // namespace Qent
