#pragma once
// Resumable routines: C++20 coroutines stepped by the engine once per frame.
//
//   Routine Blink() {
//       co_await Seconds{0.5f};          // scaled time
//       co_await NextFrame{};
//       co_await Until{[this] { return ready; }};
//       co_await FadeOut();              // another Routine, run to its end first
//   }
//   StartRoutine(Blink());              // runs up to the first co_await at once
//
// A routine ends when it returns, when its owner calls StopRoutine/StopAllRoutines, when the owner
// is destroyed, or when the owner's object is deactivated.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace Qent {

class Component;
struct RoutineState;

// Waits: every one resumes in a later frame than the one it was awaited in, except EndOfFrame,
// which resumes at the end of the current frame.
struct NextFrame {};
struct Seconds {
    float seconds = 0;
};
struct SecondsRealtime {
    float seconds = 0;
};
struct EndOfFrame {};
struct Until {
    std::function<bool()> predicate;
};
// Keeps waiting while the predicate holds.
struct While {
    std::function<bool()> predicate;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            RoutineState* state;
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<> h) noexcept;
            void await_resume() noexcept {}
        };
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(Seconds s);
        WaitAwaiter await_transform(SecondsRealtime s);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(Until u);
        WaitAwaiter await_transform(While w);

        struct NestedAwaiter {
            Handle child;
            bool await_ready() noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept;
            void await_resume() noexcept {}
        };
        NestedAwaiter await_transform(Routine&& r) { return NestedAwaiter{r.handle_}; }
        NestedAwaiter await_transform(Routine& r) { return NestedAwaiter{r.handle_}; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// What a running routine waits for; owned by the scheduler.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, Realtime, EndOfFrame, Until, While };
    Kind kind = Kind::None;
    int64_t frame = 0;  // frame in which the wait began
    double until = 0;   // for Seconds / Realtime
    std::function<bool()> predicate;
};

struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // innermost routine, the one to resume
    RoutineWait wait;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

}  // namespace Qent
