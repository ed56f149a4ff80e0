// The game program. Parses the command line, prepares the data folder and the settings, registers
// the content and runs the engine: headless for a fixed number of frames, or in the desktop window.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/GameFlags.h"
#include "content/ARStart.h"
#include "content/Content.h"
#include "content/MatchBot.h"
#include "platform/ar/ARSimulation.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/core/SaveWriter.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/runtime/PlatformRuntime.h"
#include "shell/PrefKeys.h"
#include "shell/QentConfig.h"
#ifdef QENT_HAS_DESKTOP
#include "platform/desktop/DesktopApp.h"
#endif

namespace {

using namespace QentGame;

using Options = GameOptions;

// Exit status of a run whose match bot did not play what it was asked for.
constexpr int kBotFailed = 4;

int Fail(const std::string& message) {
    std::fprintf(stderr, "qentgame: %s\n%s", message.c_str(), UsageHint("qentgame").c_str());
    return 2;
}

// After the runtime is installed: a new engine gives the tracking package its default world.
void ApplyARSimulation(const Options& o) {
    for (const std::string& fault : o.arFaults) Qent::ARSimulation::InjectFault(fault);
    Qent::ARWorldSettings& world = Qent::ARSimulation::world();
    world.trackingJitter *= o.arJitter;
    world.trackingJitterDegrees *= o.arJitter;
}

void ApplySettings(const Options& o) {
    QentConfig& settings = QentConfig::Current();
    if (!o.serviceHost.empty()) settings.Set("serviceHost", o.serviceHost);
    if (o.servicePort > 0) settings.Set("servicePort", std::to_string(o.servicePort));
    if (!o.lang.empty()) Qent::PlayerPrefs::SetString(PrefKeys::kGameLanguage, o.lang);
    if (o.seed) Qent::Random::InitState(*o.seed);
    // This run's port only: the stored port preference stays as it is.
    if (o.port > 0) settings.Set("localPort", std::to_string(o.port));
}

// Match bots talk to other programs, so their frames keep to the clock: game time runs at this many
// times the wall clock on every bot alike, and the timings of the match protocol hold between them.
constexpr double kMatchBotPace = 4.0;

// Runs the frames headless; the screenshot (if any) is taken after the last one.
int RunHeadless(Qent::Engine& engine, const Options& o) {
    const auto start = std::chrono::steady_clock::now();
    const double wallPerFrame = o.match ? o.fixedDt / kMatchBotPace : 0.0;
    for (int i = 0; i < o.frames && !engine.quitRequested(); ++i) {
        engine.Step();
        if (wallPerFrame > 0)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(wallPerFrame * (i + 1)));
    }
    int rc = 0;
    if (!o.screenshot.empty()) {
        bool ok = false;
        engine.CaptureScreenshot(o.screenshot, [&](bool done) { ok = done; });
        engine.Step();
        if (!ok) {
            std::fprintf(stderr, "qentgame: could not write the screenshot %s (headless runs draw nothing)\n",
                         o.screenshot.c_str());
            rc = 3;
        }
    }
    return rc;
}

#ifdef QENT_HAS_DESKTOP
// The game in a window; without a display (or OpenGL 3.3) it says why and runs headless instead.
int RunWindow(Qent::Engine& engine, const Options& o) {
    Qent::DesktopOptions window;
    for (const auto& [flag, value] : o.windowFlags)
        if (auto error = Qent::DesktopApp::ParseFlag(flag, value, window)) return Fail(*error);
    if (!Qent::DesktopApp::DisplayAvailable()) {
        std::fprintf(stderr, "qentgame: no display found (DISPLAY is not set); running headless\n");
        return RunHeadless(engine, o);
    }
    if (o.framesGiven) window.frames = o.frames;
    window.paced = !o.fixedDtGiven;
    window.screenshot = o.screenshot;
    // The interface is laid out for a portrait screen: a wider window shows it in a portrait frame.
    window.maxAspect = 9.0f / 16.0f;
    Qent::DesktopApp app;
    std::string error;
    if (!app.Open(engine, std::move(window), error)) {
        std::fprintf(stderr, "qentgame: cannot open the game window (%s); running headless\n", error.c_str());
        return RunHeadless(engine, o);
    }
    return app.Run();
}
#endif

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const ParseOutcome parsed = ParseFlags(GameFlags(), argc, argv, o);
    if (parsed.help) {
        std::fputs(GameHelp().c_str(), stdout);
        return 0;
    }
    if (parsed.error) return Fail(*parsed.error);
    if (o.match && !o.autoplay) return Fail("--match plays with the bot: add --autoplay");
    // A healthy start says nothing; the information lines are for whoever asks.
    Qent::SetLogThreshold(o.verbose ? Qent::LogLevel::Info : Qent::LogLevel::Warning);

    if (!o.dataDir.empty()) Qent::Application::SetDataDirOverride(o.dataDir);
    const std::string dataDir = Qent::Application::persistentDataPath();
    if (auto problem = Qent::DataFolder::Prepare(dataDir)) {
        std::fprintf(stderr, "qentgame: %s\n", problem->c_str());
        return 1;
    }
    Qent::Application::SetPlatform(o.platform);

    RegisterResources();
    RegisterScenes();
    if (!Qent::SceneManager::IsRegistered(o.scene))
        return Fail("--scene: no scene named \"" + o.scene + "\"");

    Qent::EngineOptions engineOptions;
    if (o.headless || o.fixedDtGiven) engineOptions.fixedDt = o.fixedDt;
    Qent::Engine engine(engineOptions);
    Qent::PlatformRuntime::Install(engine);
    ApplyARSimulation(o);
    // Saves are synced off the frame; normal exit waits for them.
    Qent::SaveWriter::Shared().SetBackground(true);
    ApplySettings(o);

    Qent::Ref<MatchBot> matchBot{nullptr};
    if (o.autoplay) {
        // Autoplay seam: the gameplay bot attaches itself (content/Autoplay.cpp), or the match bot
        // (content/MatchBot.cpp) for a two-player match.
        if (o.match) {
            AutoplayMatch match = *o.match;
            match.rounds = o.rounds;
            matchBot = InstallMatchBot(match);
        } else {
            InstallAutoplay();
        }
    }

    if (!o.ar.empty()) InstallARStart(o.ar == "image" ? ARStart::kImageMode : ARStart::kSurfaceMode);

    Qent::SceneManager::LoadScene(o.scene);
    int rc = 0;
    if (o.headless) {
        rc = RunHeadless(engine, o);
    } else {
        // Desktop seam: the desktop backend (platform/desktop) opens the window here and runs the
        // engine loop until the player quits.
#ifdef QENT_HAS_DESKTOP
        rc = RunWindow(engine, o);
#else
        Qent::LogWarning("Built without the desktop backend; running headless");
        rc = RunHeadless(engine, o);
#endif
    }
    // A match bot that did not play every round it was asked for fails the run, so scripts can trust it.
    if (o.match && !(matchBot && matchBot->ConcludeRun()) && rc == 0) rc = kBotFailed;
    engine.Shutdown();
    // Close waits for every queued save (preferences, progress, level files) to reach the disk.
    if (!Qent::PlayerPrefs::Save() || !Qent::PlayerPrefs::Close()) {
        std::fprintf(stderr,
                     "qentgame: could not save the game in \"%s\". Choose a writable folder with "
                     "--data-dir DIR.\n",
                     dataDir.c_str());
        return 1;
    }
    return rc;
}
