// The game in a window: frames per second drawing the main scene while the bot holds a pour, and the time
// from start (engine, content, window, renderer) to the first drawn frame. Needs a display; for the
// reference figures run under a virtual one with the software renderer:
//   LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" bench_desktop_frame
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "ar/XARController.h"
#include "content/ARStart.h"
#include "content/Content.h"
#include "gameplay/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GLRenderer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/PlatformRuntime.h"

using namespace Qent;

namespace {

std::string DataDir() {
    static const std::string dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("qent_bench_desktop_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

DesktopOptions Window() {
    DesktopOptions o;  // 540 x 960 portrait
    o.paced = false;
    o.audio = false;
    return o;
}

struct Session {
    std::unique_ptr<Engine> engine;
    DesktopApp app;
};

// Engine, content and window, the way the program starts.
bool Start(Session& s, benchmark::State& state) {
    Application::SetDataDirOverride(DataDir());
    EngineOptions eo;
    eo.fixedDt = 1.0f / 60.0f;
    eo.savePrefsOnExit = false;
    s.engine = std::make_unique<Engine>(eo);
    PlatformRuntime::Install(*s.engine);
    QentGame::RegisterResources();
    QentGame::RegisterScenes();
    std::string error;
    if (!s.app.Open(*s.engine, Window(), error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return false;
    }
    return true;
}

// Runs the bot until it holds a pour in the main scene.
bool ReachPour(Session& s) {
    QentGame::InstallAutoplay();
    SceneManager::LoadScene("IntroScene");
    for (int i = 0; i < 3000; ++i) {
        s.app.Frame();
        QentGame::PlayerController* play = QentGame::PlayerController::Instance.Get();
        if (play && play->pourState == QentGame::kPourPressing) {
            for (int k = 0; k < 10; ++k) s.app.Frame();  // let the stream grow into view
            return true;
        }
    }
    return false;
}

void BM_DrawMainSceneDuringPour(benchmark::State& state) {
    if (!DesktopApp::DisplayAvailable()) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    Session s;
    if (!Start(s, state)) return;
    if (!ReachPour(s)) {
        state.SkipWithError("the bot never started a pour");
        return;
    }
    for (auto _ : state) {
        s.app.renderer()->RenderFrame();
        s.app.window()->Swap();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = s.app.renderer()->lastDrawCalls();
    state.counters["culled_draws"] = s.app.renderer()->lastCulledDraws();
}
BENCHMARK(BM_DrawMainSceneDuringPour)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The whole frame (events, game step, drawing, swap) while the bot keeps playing from the pour on.
void BM_FullFrameFromPour(benchmark::State& state) {
    if (!DesktopApp::DisplayAvailable()) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    Session s;
    if (!Start(s, state)) return;
    if (!ReachPour(s)) {
        state.SkipWithError("the bot never started a pour");
        return;
    }
    for (auto _ : state) s.app.Frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullFrameFromPour)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

// The window in the AR view at 540 x 960: the bot (started with --ar surface's starter) places the
// board on the simulated desk and pours; every frame draws the camera image behind the board.
bool ReachPourInAR(Session& s) {
    QentGame::InstallARStart(QentGame::ARStart::kSurfaceMode);
    return ReachPour(s);
}

void BM_FullFrameInARFromPour(benchmark::State& state) {
    if (!DesktopApp::DisplayAvailable()) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    Session s;
    if (!Start(s, state)) return;
    if (!ReachPourInAR(s)) {
        state.SkipWithError("the bot never started a pour in the AR view");
        return;
    }
    const QentGame::XARController* ar = QentGame::XARController::Instance.Get();
    if (!ar || !ar->inAR || !ar->boardPlaced) {
        state.SkipWithError("the board is not placed in the AR view");
        return;
    }
    for (auto _ : state) s.app.Frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = s.app.renderer()->lastDrawCalls();
    state.counters["culled_draws"] = s.app.renderer()->lastCulledDraws();
}
BENCHMARK(BM_FullFrameInARFromPour)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

// From nothing to the first frame of the intro scene on screen.
void BM_StartToFirstFrame(benchmark::State& state) {
    if (!DesktopApp::DisplayAvailable()) {
        state.SkipWithError("needs a display (run under xvfb-run)");
        return;
    }
    double first = -1, worst = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto s = std::make_unique<Session>();
        if (!Start(*s, state)) return;
        SceneManager::LoadScene("IntroScene");
        s->app.Frame();  // the scene switches at the end of this frame
        s->app.Frame();  // first frame that draws it
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(ms / 1000.0);
        if (first < 0) first = ms;
        worst = std::max(worst, ms);
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.counters["first_ms"] = first;
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
