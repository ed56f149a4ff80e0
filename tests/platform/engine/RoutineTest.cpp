/*
 * Checks coroutine routines and delayed calls against an engine that is stepped by hand.
 * StartRoutine runs a routine up to its first co_await; after that the scheduler resumes it during
 * later calls to engine.Step, when the awaited frame, time, condition or nested routine is ready.
 * A routine belongs to the component that started it and ends with it. Frames last 0.1 s in the
 * timed tests, so expected results are plain frame numbers or call counts. Code between steps acts
 * as if between two frames, which makes the order of starts, stops and steps matter.
 */
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/core/Log.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Time.h"
#include "platform/engine/Timers.h"

using namespace Qent;
using namespace QentTest;

namespace {

class RoutineTest : public ::testing::Test, public EngineFixture {};

class Host : public Component {};

Host* MakeHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }

// Each push marks one segment, the code between two suspensions, and the logged frame number shows
// in which step it was resumed.
Routine Steps(std::vector<std::string>* log) {
    log->push_back("first");
    co_await NextFrame{};
    log->push_back("second frame " + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    log->push_back("third frame " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, FirstSegmentRunsInsideStartRoutineThenOneSegmentPerFrame) {
    std::vector<std::string> log;
    Host* h = MakeHost();
    engine.Step();  // frame 1
    // Started after frame 1 has finished, so the two waits end in frames 2 and 3.
    RoutineHandle handle = h->StartRoutine(Steps(&log));
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_TRUE(h->IsRoutineRunning(handle));
    engine.Step();
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second frame 2", "third frame 3"}));
    EXPECT_FALSE(h->IsRoutineRunning(handle));
    EXPECT_EQ(engine.routines().running(), 0u);
}

Routine WaitSeconds(float s, int* resumedAt) {
    co_await Seconds{s};
    *resumedAt = Time::frameCount();
}
Routine WaitRealtime(float s, int* resumedAt) {
    co_await SecondsRealtime{s};
    *resumedAt = Time::frameCount();
}

TEST(RoutineTimeTest, SecondsWaitScaledTimeAndRealtimeIgnoresTheScale) {
    struct Case {
        float seconds;
        float timeScale;
        bool realtime;
        // A wait ends in the first frame whose clock reaches start plus seconds. 0.25 s from 0.1 s
        // is due at 0.35 s, so frame 4 at 0.4 s. At half scale frames add 0.05 s: 0.3 s from 0.05
        // s is again due at 0.35 s, now frame 7.
        int frame;  // started in frame 1 at 0.1 s, 0.1 s a frame
    };
    const Case cases[] = {
        {0.0f, 1.0f, false, 2},  // never in the same frame
        {0.1f, 1.0f, false, 2},  {0.3f, 1.0f, false, 4},  {0.25f, 1.0f, false, 4},
        {0.3f, 0.5f, false, 7},  {0.3f, 0.5f, true, 4},   {0.5f, 0.0f, true, 6},
    };
    for (const Case& c : cases) {
        // Each case builds its own engine, so the clock and frame count start afresh; a shared
        // fixture engine would carry them over.
        EngineOptions o;
        o.fixedDt = 0.1f;
        o.savePrefsOnExit = false;
        Engine engine(o);
        Time::SetTimeScale(c.timeScale);
        Host* h = MakeHost();
        engine.Step();
        int at = -1;
        h->StartRoutine(c.realtime ? WaitRealtime(c.seconds, &at) : WaitSeconds(c.seconds, &at));
        // The cap of 12 steps ends the loop if the routine never resumes; at then stays -1 and the
        // comparison fails instead of hanging.
        for (int i = 0; i < 12 && at < 0; ++i) engine.Step();
        EXPECT_EQ(at, c.frame) << c.seconds << " s at scale " << c.timeScale << (c.realtime ? " realtime" : "");
    }
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner start");
    co_await NextFrame{};
    log->push_back("inner end");
}
Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer start");
    // The nested routine's first segment runs at once, and when it ends the outer one continues in
    // the same step without losing a frame.
    co_await Inner(log);
    log->push_back("outer after inner");
    co_await Inner(log);
    log->push_back("outer end");
}

TEST_F(RoutineTest, AwaitingANestedRoutineRunsItToTheEndFirst) {
    std::vector<std::string> log;
    Host* h = MakeHost();
    h->StartRoutine(Outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    engine.Step();
    EXPECT_EQ(log.back(), "inner start");  // the second Inner began in the same step
    // After one step the log holds five lines: outer start, inner start, inner end, outer after
    // inner, inner start.
    EXPECT_EQ(log[2], "inner end");
    EXPECT_EQ(log[3], "outer after inner");
    engine.Step();
    EXPECT_EQ(log.back(), "outer end");
}

// Counts its own segments: one inside StartRoutine, then one for each frame it is still alive.
Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, RoutinesEndWithStopOwnerDestructionAndDeactivation) {
    enum class Ender { StopRoutine, StopAll, DestroyOwner, DestroyObject, Deactivate, DisableOnly };
    struct Case {
        Ender how;
        // Counts start at 3 before the ending action: one from the start and two from frames. An
        // immediate stop leaves 3, a deferred destroy allows one more frame for 4, and disabling
        // the component stops nothing, giving 3 + 3 = 6.
        int ticks;  // after three more frames
    };
    // A deferred Destroy lets the owner live through the rest of the frame, routines included.
    const Case cases[] = {{Ender::StopRoutine, 3},   {Ender::StopAll, 3},    {Ender::DestroyOwner, 4},
                          {Ender::DestroyObject, 4}, {Ender::Deactivate, 3}, {Ender::DisableOnly, 6}};
    for (const Case& c : cases) {
        Host* h = MakeHost();
        int ticks = 0, other = 0;
        RoutineHandle r = h->StartRoutine(Forever(&ticks));
        h->StartRoutine(Forever(&other));
        engine.RunFrames(2);
        ASSERT_EQ(ticks, 3);
        switch (c.how) {
            case Ender::StopRoutine: h->StopRoutine(r); break;
            case Ender::StopAll: h->StopAllRoutines(); break;
            case Ender::DestroyOwner: Destroy(h); break;
            case Ender::DestroyObject: Destroy(h->gameObject()); break;
            case Ender::Deactivate: h->gameObject()->SetActive(false); break;
            case Ender::DisableOnly: h->SetEnabled(false); break;
        }
        // Destroy is deferred, so h is still valid here; the Ref then tells whether the host
        // survived the next three frames.
        Ref<Host> ref = h;
        engine.RunFrames(3);
        EXPECT_EQ(ticks, c.ticks) << "case " << static_cast<int>(c.how);
        if (c.how == Ender::StopRoutine) {
            EXPECT_EQ(other, 6);  // only the one handle stopped
        }
        // Hosts that outlived their case are removed, so their endless routines neither run on
        // into the next case nor count in the final check.
        if (ref) Destroy(ref->gameObject());
        engine.Step();
    }
    EXPECT_EQ(engine.routines().running(), 0u);
}

Routine StopsItself(Host* h, int* after) {
    h->StopAllRoutines();
    ++*after;  // the current segment runs to its end
    co_await NextFrame{};
    ++*after;
}

TEST_F(RoutineTest, StoppingFromInsideEndsAtTheNextSuspension) {
    Host* h = MakeHost();
    int after = 0;
    // The stop arrives while the routine is still executing inside this StartRoutine call, so the
    // scheduler must not free the running coroutine under it.
    h->StartRoutine(StopsItself(h, &after));
    engine.RunFrames(2);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, RoutineOnInactiveObjectDoesNotStart) {
    LogCapture log;
    Host* h = MakeHost();
    h->gameObject()->SetActive(false);
    int ticks = 0;
    // The returned handle converts to false. Forever increments before its first suspension, so a
    // count of 0 proves that not even the first segment ran.
    EXPECT_FALSE(h->StartRoutine(Forever(&ticks)));
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

Routine WaitCondition(bool* flag, std::vector<std::string>* log) {
    // The lambda captures the pointer, not the bool, so each check sees the value the test has set
    // since.
    co_await Until{[flag] { return *flag; }};
    log->push_back("until " + std::to_string(Time::frameCount()));
    co_await While{[flag] { return *flag; }};
    log->push_back("while " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, UntilAndWhileCheckOncePerFrame) {
    Host* h = MakeHost();
    bool flag = false;
    std::vector<std::string> log;
    engine.Step();
    h->StartRoutine(WaitCondition(&flag, &log));
    engine.RunFrames(2);
    EXPECT_TRUE(log.empty());
    flag = true;
    engine.Step();  // frame 4
    EXPECT_EQ(log, std::vector<std::string>{"until 4"});
    // Frame 5 passes with the flag still true, so While keeps waiting; it is cleared only
    // afterwards and noticed in frame 6.
    engine.Step();
    flag = false;
    engine.Step();  // frame 6
    EXPECT_EQ(log.back(), "while 6");
}

class EndOfFrameProbe : public Component {
public:
    void LateUpdate() override { Note("LateUpdate"); }
    void OnPostRender() override { Note("OnPostRender"); }
};

Routine AtEndOfFrame() {
    co_await EndOfFrame{};
    Note("end of frame " + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};
    Note("end of frame " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateInTheSameFrame) {
    Host* h = MakeHost();
    engine.Step();
    GameObject::Create("probe")->AddComponent<EndOfFrameProbe>();
    h->StartRoutine(AtEndOfFrame());
    engine.Step();  // frame 2: the probe starts; the routine resumes at the end of it
    // The exact comparison also requires that the probe's OnPostRender noted nothing in this step.
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{"LateUpdate", "end of frame 2"}));
    engine.Step();
    // Awaiting EndOfFrame again while already at the end of a frame waits for the next frame's end
    // rather than resuming at once.
    EXPECT_EQ(JournalLines().back(), "end of frame 3");
}

TEST_F(RoutineTest, InvokeFiresOnceAfterTheDelayAndCancelStopsIt) {
    Host* h = MakeHost();
    int once = 0, repeated = 0, cancelled = 0;
    // The delay falls between frames, so the call comes in the first frame past it, at 0.3 s.
    h->Invoke([&] { ++once; }, 0.25f);
    h->InvokeRepeating([&] { ++repeated; }, 0.1f, 0.2f);
    Host* other = MakeHost("other");
    other->Invoke([&] { ++cancelled; }, 0.1f);
    // Cancelled before any step, so the call due at 0.1 s never happens. CancelInvoke affects only
    // its own component: h is still invoking.
    other->CancelInvoke();
    EXPECT_FALSE(other->IsInvoking());
    EXPECT_TRUE(h->IsInvoking());
    engine.RunFrames(2);
    EXPECT_EQ(once, 0);
    engine.Step();  // 0.3 s
    EXPECT_EQ(once, 1);
    engine.RunFrames(5);  // up to 0.8 s: repeats at 0.1, 0.3, 0.5, 0.7
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 4);
    EXPECT_EQ(cancelled, 0);
    Destroy(h);  // still alive in the next frame, at 0.9 s, when the repeat is due once more
    // Four frames reach 1.2 s. The repeat due at 1.1 s would make the count 6 if the timer
    // outlived its component.
    engine.RunFrames(4);
    EXPECT_EQ(repeated, 5);
}

TEST_F(RoutineTest, FixedTimersFireOnTheFixedStepBeforeUpdateInDueOrder) {
    std::vector<std::string> fired;
    Timers::ScheduleFixed(0.3f, [&] { fired.push_back("b " + std::to_string(Time::frameCount())); });
    // Scheduled second but due first, so it fires first: due time decides, not the order of
    // scheduling.
    Timers::ScheduleFixed(0.05f, [&] { fired.push_back("a " + std::to_string(Time::frameCount())); });
    const int cancelled = Timers::ScheduleFixed(0.1f, [&] { fired.push_back("never"); });
    Timers::Cancel(cancelled);
    EXPECT_EQ(Timers::pending(), 2);
    engine.Step();  // fixed time 0.1
    EXPECT_EQ(fired, std::vector<std::string>{"a 1"});
    engine.RunFrames(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"a 1", "b 3"}));
    EXPECT_EQ(Timers::pending(), 0);
}

}  // namespace

namespace {

Routine Throws(int* before) {
    ++*before;
    co_await NextFrame{};
    // Thrown after a suspension, so the exception surfaces inside engine.Step and not in
    // StartRoutine; the scheduler has to catch it there.
    throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
    LogCapture log;
    Host* h = MakeHost();
    int before = 0, ticks = 0;
    RoutineHandle bad = h->StartRoutine(Throws(&before));
    h->StartRoutine(Forever(&ticks));
    engine.RunFrames(3);
    EXPECT_EQ(before, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine broke"));
    EXPECT_FALSE(h->IsRoutineRunning(bad));
    EXPECT_EQ(ticks, 4);  // the other routine of the same owner goes on
}

}  // namespace

namespace {

// Counts live coroutine frames. A local of a coroutine lives in its frame, so the destructor runs
// when the body ends or when the suspended frame is destroyed.
struct Guard {
    int* alive;
    explicit Guard(int* a) : alive(a) { ++*alive; }
    ~Guard() { --*alive; }
};

Routine HoldsGuard(int* alive) {
    Guard g(alive);
    // Never finishes, so its guard can only be released by destroying the frame.
    for (;;) co_await NextFrame{};
}
Routine AwaitsHolder(int* alive) {
    Guard g(alive);
    co_await HoldsGuard(alive);
}

TEST_F(RoutineTest, StoppingAnOuterRoutineEndsTheNestedOneAndFreesBoth) {
    Host* h = MakeHost();
    static int alive;  // outlives the test body: the engine's teardown frees the last frames
    // A static is initialised once per process, so a repeated run needs this reset.
    alive = 0;
    RoutineHandle r = h->StartRoutine(AwaitsHolder(&alive));
    engine.RunFrames(2);
    EXPECT_EQ(alive, 2);
    h->StopRoutine(r);
    // Checked without a step in between: stopping must free the outer frame and the nested one it
    // awaits at once. DestroyImmediate below is held to the same.
    EXPECT_EQ(alive, 0);
    h->StartRoutine(AwaitsHolder(&alive));
    DestroyImmediate(h->gameObject());
    EXPECT_EQ(alive, 0);
    h = MakeHost();
    h->StartRoutine(AwaitsHolder(&alive));
    EXPECT_EQ(alive, 2);
}  // the engine's teardown frees the last pair (checked by the sanitizer build)

}  // namespace
