/*
 * Runs the frame loop and owns the world, the routine scheduler and the timer queue that it
 * drives. Step advances the clock, then takes input, fixed steps, updates, routines, late updates,
 * rendering and destruction in a set order, with frame hooks run between them. The clock is shared
 * state: AdvanceClock writes it first, and the later phases read it. The constructor publishes the
 * engine through g_current once its parts exist, and the destructor withdraws it last, so teardown
 * code can still reach it.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TimerQueue.h"
#include "platform/engine/World.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"

namespace Qent {

namespace {
Engine* g_current = nullptr;

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float FrameDelta() { return g_current ? g_current->clock().deltaTime : 1.0f / 60.0f; }

// More fixed steps than this in one frame are dropped, so a long stall does not snowball.
constexpr int kMaxFixedStepsPerFrame = 16;
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    // Thrown before g_current is touched; a constructor that throws runs no destructor, so the
    // engine already alive stays current.
    if (g_current) throw std::logic_error("only one Engine may live at a time");
    if (!options_.clock) options_.clock = SteadySeconds;
    // A step of zero would keep the loop in FixedStepPhase from ending, so a non-positive option
    // is replaced.
    if (options_.fixedStep <= 0) options_.fixedStep = 0.02f;
    if (options_.maxDeltaTime <= 0) options_.maxDeltaTime = 1.0f / 3.0f;
    clock_.fixedDeltaTime = options_.fixedStep;
    clock_.startWall = options_.clock();
    lastWall_ = clock_.startWall;
    world_ = std::make_unique<World>();
    routines_ = std::make_unique<RoutineScheduler>();
    timers_ = std::make_unique<TimerQueue>();
    g_current = this;
    Mathf::SetDeltaTimeSource(&FrameDelta);
    Application::SetQuitHandler([] {
        if (g_current) g_current->Quit();
    });
}

Engine::~Engine() {
    Shutdown();
    // Routines are cleared before the objects go and again after, so anything started during
    // DestroyAll is dropped too. Teardown hooks need the objects gone but the hook list intact,
    // hence their place before hooks_.clear().
    routines_->Clear();
    world_->DestroyAll();
    routines_->Clear();
    world_->CollectGarbage();
    timers_->Clear();
    captures_.clear();
    RunHooks(FramePhase::Teardown);
    hooks_.clear();
    SceneManager::sceneLoaded.Clear();
    Physics::Reset();
    Mathf::SetDeltaTimeSource(nullptr);
    Application::SetQuitHandler(nullptr);
    g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

double Engine::RealtimeNow() const {
    // With a fixed frame time, real time is the sum of the unscaled steps: 30 frames of 0.1 s read
    // about 3 s, however long they took to run.
    if (options_.fixedDt > 0) return clock_.unscaledTime;
    return options_.clock() - clock_.startWall;
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> fn) {
    hooks_.push_back({++lastHookId_, phase, std::move(fn)});
    return lastHookId_;
}

void Engine::RemoveFrameHook(int id) {
    // The entry is emptied, not erased, because RunHooks may be walking the list by index at this
    // moment. RunHooks sweeps it out later.
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void Engine::RunHooks(FramePhase phase) {
    // The count is taken first, so a hook added during this pass waits for the next run of its
    // phase. Indexing stays valid when the vector grows, where an iterator might not.
    const size_t n = hooks_.size();
    bool removed = false;
    for (size_t i = 0; i < n; ++i) {
        if (hooks_[i].phase != phase) continue;
        auto fn = hooks_[i].fn;  // a hook may add hooks
        if (!fn) {
            removed = true;
            continue;
        }
        // Each hook has its own try block, so one that throws is logged and the rest of the phase
        // still runs.
        try {
            fn();
        } catch (const std::exception& e) {
            LogError(std::string("Frame hook failed: ") + e.what());
        } catch (...) {
            LogError("Frame hook failed");
        }
    }
    // A hook that removes itself while running is still listed after this pass; the next run of
    // its phase finds it empty and erases it.
    if (removed) std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void Engine::AdvanceClock() {
    float dt;
    if (options_.fixedDt > 0) {
        dt = options_.fixedDt;
    } else {
        const double now = options_.clock();
        // The first frame has no earlier frame to measure from, so it takes a nominal sixtieth of
        // a second, or the cap if that is smaller.
        dt = clock_.frameCount == 0 ? std::min(options_.maxDeltaTime, 1.0f / 60.0f)
                                    : static_cast<float>(now - lastWall_);
        lastWall_ = now;
        // lastWall_ has already moved to now, so time above the cap is lost, not caught up later:
        // with the default cap a 2 s stall counts as a third of a second.
        dt = std::clamp(dt, 0.0f, options_.maxDeltaTime);
    }
    clock_.unscaledDeltaTime = dt;
    clock_.deltaTime = dt * clock_.timeScale;
    clock_.unscaledTime += dt;
    clock_.time += clock_.deltaTime;
    ++clock_.frameCount;
}

void Engine::FixedStepPhase() {
    const double step = clock_.fixedDeltaTime;
    // Unscaled time feeds the accumulator, so timeScale does not slow fixed steps. With a step of
    // 0.02, a frame of 0.05 runs two steps and carries about 0.01 over.
    clock_.fixedAccumulator += clock_.unscaledDeltaTime;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum just short of it. That can
    // push the accumulator slightly below zero, which is reset after the loop.
    while (clock_.fixedAccumulator + 1e-7 >= step) {
        clock_.fixedAccumulator -= step;
        // Steps past the limit still drain the accumulator but run nothing and leave fixedTime
        // alone. A frame of 1 s with a step of 0.02 has 50 due: 16 run and 34 are dropped.
        if (++steps > kMaxFixedStepsPerFrame) continue;
        clock_.fixedTime += step;
        timers_->RunDue(clock_.fixedTime);
        RunHooks(FramePhase::FixedStep);
    }
    if (clock_.fixedAccumulator < 0) clock_.fixedAccumulator = 0;
    Physics::Step();
}

void Engine::RenderPhase() {
    RunHooks(FramePhase::BeforeGUI);
    world_->GUIPhase();
    RunHooks(FramePhase::AfterGUI);
    RunHooks(FramePhase::Render);
    if (renderer_) renderer_->RenderFrame();
    for (Camera* cam : Camera::allCameras()) {
        if (!cam->gameObject()) continue;
        // A copy of the list, since OnPostRender may add components; the shared pointers also keep
        // each one alive during the loop.
        const auto comps = cam->gameObject()->components();
        for (const auto& c : comps)
            if (c->isActiveAndEnabled()) c->OnPostRender();
    }
    if (!captures_.empty()) {
        // The list is moved out first, so a callback that asks for another capture queues it for
        // the next frame instead of growing the list being walked.
        auto pending = std::move(captures_);
        captures_.clear();
        for (auto& cap : pending) {
            if (cap.pixels) {
                CapturedImage img;
                const bool ok = renderer_ && renderer_->ReadPixels(img);
                cap.pixels(ok, img);
            } else {
                const bool ok = renderer_ && renderer_->CaptureToFile(cap.path);
                if (!ok) LogWarning("Screen capture unavailable: " + cap.path);
                if (cap.done) cap.done(ok);
            }
        }
    }
    routines_->EndOfFramePhase(clock_.frameCount);
    RunHooks(FramePhase::EndOfFrame);
}

void Engine::Step() {
    if (inFrame_) {
        LogError("Engine::Step called from inside a frame");
        return;
    }
    inFrame_ = true;
    AdvanceClock();
    Input::BeginFrame();
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::ARStep);
    FixedStepPhase();
    world_->StartPhase();
    world_->UpdatePhase();
    RunHooks(FramePhase::Update);
    routines_->ResumePhase(clock_.frameCount, clock_.time, RealtimeNow());
    RunHooks(FramePhase::Tweens);
    world_->LateUpdatePhase();
    RunHooks(FramePhase::LateUpdate);
    RenderPhase();
    world_->DestructionPhase(clock_.time);
    world_->ScenePhase();
    world_->CollectGarbage();
    inFrame_ = false;
}

void Engine::RunFrames(int n) {
    // Quit is checked between frames: with n = 10 and a Quit during the third frame, that frame
    // finishes and the other seven do not run.
    for (int i = 0; i < n && !quitRequested_; ++i) Step();
}

void Engine::Quit() { quitRequested_ = true; }

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    world_->ForEachBehaviour([&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set before the callbacks, so a Shutdown called from OnApplicationQuit returns at once.
    shutDown_ = true;
    world_->ForEachBehaviour([](Component& c) { c.OnApplicationQuit(); });
    // Close flushes what changed, and opens nothing when the game never touched its preferences.
    if (options_.savePrefsOnExit) PlayerPrefs::Close();
}

void Engine::CaptureScreenshot(std::string path, std::function<void(bool ok)> done) {
    captures_.push_back({std::move(path), std::move(done), {}});
}

void Engine::ReadPixelsAfterRender(std::function<void(bool ok, const CapturedImage& image)> done) {
    captures_.push_back({{}, {}, std::move(done)});
}

}  // namespace Qent
