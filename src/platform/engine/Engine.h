#pragma once
// The frame loop. One Engine lives per process at a time; its destructor tears every object down.
// Step() runs one frame; its body (Engine.cpp) is the one list of the frame's order.
//
// The engine knows no subsystem: each one hangs its work on a phase with AddFrameHook, and hooks of one
// phase run in the order they were added. PlatformRuntime::Install (platform/runtime) adds them all,
// in one listed order, right after the engine is made.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/IRenderBackend.h"

namespace Qent {

class World;
class RoutineScheduler;
class TimerQueue;

enum class FramePhase {
    Input,        // after the input state of the frame is in
    ARStep,       // tracking package
    FixedStep,    // once per fixed step, after the timers of that step
    Update,       // after every component's Update
    Tweens,       // after routines
    LateUpdate,   // after every LateUpdate
    BeforeGUI,    // before OnGUI runs on every component (immediate-mode GUI begins here)
    AfterGUI,     // after OnGUI
    Render,       // before the backend draws the frame
    EndOfFrame,   // after end-of-frame routines
    Teardown,     // once, in the engine's destructor, after every object is gone
};

struct EngineOptions {
    // > 0: every frame advances exactly this many seconds (tests, bots). Otherwise the wall clock.
    float fixedDt = 0.0f;
    // Cap on a wall-clock frame step, so a stall does not jump the game ahead.
    float maxDeltaTime = 1.0f / 3.0f;
    // Step of the fixed-step timers.
    float fixedStep = 0.02f;
    // Wall clock in seconds (steady); defaults to std::chrono::steady_clock.
    std::function<double()> clock;
    // Flush the preference store when the engine shuts down normally.
    bool savePrefsOnExit = true;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void Step();
    void RunFrames(int n);

    // Ends the loop of the program at the end of the frame (quitRequested() turns true).
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Sends OnApplicationPause to every component.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // OnApplicationQuit everywhere, then the preference store is saved. The destructor does it too (once).
    void Shutdown();

    int AddFrameHook(FramePhase phase, std::function<void()> fn);
    void RemoveFrameHook(int id);

    void SetRenderer(IRenderBackend* renderer) { renderer_ = renderer; }
    IRenderBackend* renderer() const { return renderer_; }

    // Screen capture after the next render; `done` gets whether it worked (false headless).
    void CaptureScreenshot(std::string path, std::function<void(bool ok)> done = {});
    void ReadPixelsAfterRender(std::function<void(bool ok, const CapturedImage& image)> done);

    const EngineOptions& options() const { return options_; }
    bool inFrame() const { return inFrame_; }

    World& world() { return *world_; }
    RoutineScheduler& routines() { return *routines_; }
    TimerQueue& timers() { return *timers_; }

    // Frame clock (Time reads these).
    struct Clock {
        double time = 0, unscaledTime = 0, fixedTime = 0, fixedAccumulator = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, fixedDeltaTime = 0.02f;
        int frameCount = 0;
        double startWall = 0;
    };
    Clock& clock() { return clock_; }
    double clockTime() const { return clock_.time; }
    double RealtimeNow() const;

private:
    void RunHooks(FramePhase phase);
    void AdvanceClock();
    void FixedStepPhase();
    void RenderPhase();

    EngineOptions options_;
    Clock clock_;
    std::unique_ptr<World> world_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TimerQueue> timers_;
    IRenderBackend* renderer_ = nullptr;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    int lastHookId_ = 0;
    struct Capture {
        std::string path;
        std::function<void(bool)> done;
        std::function<void(bool, const CapturedImage&)> pixels;
    };
    std::vector<Capture> captures_;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool shutDown_ = false;
    bool inFrame_ = false;
    double lastWall_ = 0;
};

}  // namespace Qent
