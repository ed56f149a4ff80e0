// The game program. Parses the command line, prepares the data folder and the settings, registers
// the content and runs the engine: headless for a fixed number of frames, or in the desktop window.
#include <chrono>
#include <charconv>
#include <cstdio>
#include <thread>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/MatchBot.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "shell/GameLanguage.h"
#include "shell/QentConfig.h"
#ifdef QENT_HAS_DESKTOP
#include "platform/desktop/DesktopApp.h"
#endif

namespace {

using namespace QentGame;

struct Options {
    bool headless = false;
    int frames = 600;
    float fixedDt = 1.0f / 60.0f;
    bool fixedDtGiven = false;
    std::string dataDir;
    std::string scene = "IntroScene";
    bool autoplay = false;
    std::string screenshot;
    std::string lang;
    Qent::RuntimePlatform platform = Qent::RuntimePlatform::Desktop;
    std::string serviceHost;
    int servicePort = 0;
    std::optional<int> seed;
    bool framesGiven = false;
    // Two-player bots (with --autoplay): the match to play, its rounds and this run's own port.
    std::optional<AutoplayMatch> match;
    int rounds = 3;
    int port = 0;
    // Window flags, checked by the desktop backend: --window-size, --screenshot-at, --screenshot-on.
    std::vector<std::pair<std::string, std::string>> windowFlags;
};

constexpr const char* kUsage =
    "usage: qentgame [--headless] [--frames N] [--fixed-dt S] [--data-dir DIR] [--scene NAME] [--autoplay]\n"
    "                [--screenshot FILE] [--lang CODE] [--platform desktop|android|apple]\n"
    "                [--service-host H] [--service-port P] [--seed N]\n"
    "  with --autoplay: [--match quick|create:N|join:ID] [--rounds K] [--port P]\n"
    "  window only:  [--window-size WxH] [--screenshot-at FRAME:FILE] [--screenshot-on NAME[+N]:FILE]\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "qentgame: %s\n%s", message.c_str(), kUsage);
    return 2;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Fills `o` from the arguments; an error message when one is bad.
std::optional<std::string> ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        auto value = [&](std::string_view& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--autoplay") {
            o.autoplay = true;
        } else if (flag == "--window-size" || flag == "--screenshot-at" || flag == "--screenshot-on") {
            if (!value(v)) return std::string(flag) + " needs a value";
            o.windowFlags.emplace_back(flag, v);
        } else if (flag == "--help" || flag == "-h") {
            return std::string("help");
        } else if (flag == "--frames" || flag == "--fixed-dt" || flag == "--data-dir" || flag == "--scene" ||
                   flag == "--screenshot" || flag == "--lang" || flag == "--platform" ||
                   flag == "--service-host" || flag == "--service-port" || flag == "--seed" ||
                   flag == "--match" || flag == "--rounds" || flag == "--port") {
            if (!value(v)) return std::string(flag) + " needs a value";
            const std::string bad = std::string(flag) + ": bad value \"" + std::string(v) + "\"";
            if (flag == "--frames") {
                if (!ParseNumber(v, o.frames) || o.frames < 0) return bad + " (a whole number, 0 or more)";
                o.framesGiven = true;
            } else if (flag == "--fixed-dt") {
                if (!ParseNumber(v, o.fixedDt) || !(o.fixedDt > 0.0f && o.fixedDt <= 1.0f))
                    return bad + " (seconds per frame, above 0 and at most 1)";
                o.fixedDtGiven = true;
            } else if (flag == "--data-dir") {
                if (v.empty()) return bad + " (a folder)";
                o.dataDir = v;
            } else if (flag == "--scene") {
                o.scene = v;
            } else if (flag == "--screenshot") {
                if (v.empty()) return bad + " (a file name)";
                o.screenshot = v;
            } else if (flag == "--lang") {
                if (!ParseGameLanguage(v)) return bad + " (a language code such as EN, DE, ZH_TW)";
                o.lang = v;
            } else if (flag == "--platform") {
                if (v == "desktop")
                    o.platform = Qent::RuntimePlatform::Desktop;
                else if (v == "android")
                    o.platform = Qent::RuntimePlatform::Android;
                else if (v == "apple")
                    o.platform = Qent::RuntimePlatform::IPhone;
                else
                    return bad + " (desktop, android or apple)";
            } else if (flag == "--service-host") {
                if (v.empty()) return bad + " (a host name)";
                o.serviceHost = v;
            } else if (flag == "--service-port") {
                if (!ParseNumber(v, o.servicePort) || o.servicePort < 1 || o.servicePort > 65535)
                    return bad + " (a port from 1 to 65535)";
            } else if (flag == "--match") {
                o.match = AutoplayMatch::Parse(v);
                if (!o.match) return bad + " (quick, create:N with N from 2 to 17, or join:ID)";
            } else if (flag == "--rounds") {
                if (!ParseNumber(v, o.rounds) || o.rounds < 1) return bad + " (a whole number, 1 or more)";
            } else if (flag == "--port") {
                if (!ParseNumber(v, o.port) || o.port < 1 || o.port > 65535)
                    return bad + " (a port from 1 to 65535)";
            } else if (flag == "--seed") {
                int seed = 0;
                if (!ParseNumber(v, seed)) return bad + " (a whole number)";
                o.seed = seed;
            }
        } else {
            return "unknown argument \"" + std::string(flag) + "\"";
        }
    }
    if (o.match && !o.autoplay) return std::string("--match plays with the bot: add --autoplay");
    return std::nullopt;
}

void ApplySettings(const Options& o) {
    QentConfig& settings = QentConfig::Current();
    if (!o.serviceHost.empty()) settings.Set("serviceHost", o.serviceHost);
    if (o.servicePort > 0) settings.Set("servicePort", std::to_string(o.servicePort));
    // This run's port only: the stored port preference stays as it is.
    if (o.port > 0) settings.Set("localPort", std::to_string(o.port));
    if (!o.lang.empty()) Qent::PlayerPrefs::SetString("game_language", o.lang);
    if (o.seed) Qent::Random::InitState(*o.seed);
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
    if (auto error = ParseArgs(argc, argv, o)) {
        if (*error == "help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        return Fail(*error);
    }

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
    ApplySettings(o);

    if (o.autoplay) {
        // Autoplay seam: the gameplay bot attaches itself (content/Autoplay.cpp), or the match bot
        // (content/MatchBot.cpp) for a two-player match.
        if (o.match) {
            AutoplayMatch match = *o.match;
            match.rounds = o.rounds;
            InstallMatchBot(match);
        } else {
            InstallAutoplay();
        }
    }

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
    engine.Shutdown();
    if (!Qent::PlayerPrefs::Save()) {
        std::fprintf(stderr,
                     "qentgame: could not save the preferences in \"%s\". Choose a writable folder with "
                     "--data-dir DIR.\n",
                     dataDir.c_str());
        return 1;
    }
    return rc;
}
