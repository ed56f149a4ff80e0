/*
 * Runs the engine in a desktop window: Open builds the window, fonts, renderer and optional sound,
 * Run loops over Frame and Pace, and Close takes everything down again. The engine, the font
 * metrics and the audio system are handed pointers to objects owned here, so Close unhooks them
 * before destroying those objects. Screenshot requests flow from ParseFlag into the options'
 * schedule, which Frame asks before each engine step.
 */
#include "platform/desktop/DesktopApp.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <charconv>
#include <cstdlib>
#include <thread>

#include "platform/ar/ARSimulation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GLRenderer.h"
#include "platform/desktop/SDLAudioMixer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Font.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Services.h"

namespace Qent {
namespace {

// Frames a triggered capture may still take once the game has asked to quit.
constexpr int kQuitGraceFrames = 120;

// Accepts "1280x720" but not "1280x" or "1280x720x2". w may already be set when h is refused, so
// the sizes mean nothing after false.
bool ParseSize(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto num = [](std::string_view s, int& out) {
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return !s.empty() && ec == std::errc() && end == s.data() + s.size() && out >= 64 && out <= 8192;
    };
    return num(text.substr(0, x), w) && num(text.substr(x + 1), h);
}

}  // namespace

DesktopApp::DesktopApp() = default;

DesktopApp::~DesktopApp() {
    Close();
}

bool DesktopApp::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

// Keep this list in step with the flags ParseFlag handles.
bool DesktopApp::TakesFlag(std::string_view flag) {
    return flag == "--window-size" || flag == "--screenshot-at" || flag == "--screenshot-on";
}

std::optional<std::string> DesktopApp::ParseFlag(std::string_view flag, std::string_view value,
                                                 DesktopOptions& o) {
    if (flag == "--window-size") {
        if (!ParseSize(value, o.width, o.height))
            return "--window-size: expected WIDTHxHEIGHT (64 to 8192 each), got \"" + std::string(value) +
                   "\"";
        return std::nullopt;
    }
    CaptureSchedule::Entry entry;
    std::optional<std::string> error;
    if (flag == "--screenshot-at")
        error = CaptureSchedule::ParseAt(value, entry);
    else if (flag == "--screenshot-on")
        error = CaptureSchedule::ParseOn(value, entry);
    else
        return "unknown window flag " + std::string(flag);
    if (error) return std::string(flag) + ": " + *error;
    // Reached only after a clean parse, so a bad value adds nothing to the schedule.
    o.captures.Add(std::move(entry));
    return std::nullopt;
}

// The order matters: the renderer needs the open window, and each stage records itself so that
// Close undoes just what was started. A failure after SDL_Init therefore only has to store its
// message and call Close.
bool DesktopApp::Open(Engine& engine, DesktopOptions options, std::string& error) {
    openedAt_ = std::chrono::steady_clock::now();
    engine_ = &engine;
    options_ = std::move(options);
    // Starts no subsystem yet; audio is started separately below, because its failure must not
    // stop the game.
    if (SDL_Init(0) != 0) {
        error = SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    window_ = std::make_unique<DesktopWindow>();
    if (!window_->Open(options_.title, options_.width, options_.height, error)) {
        Close();
        return false;
    }
    window_->SetFrameAspect(options_.maxAspect);
    if (TTF_Init() != 0) {
        error = std::string("font rendering unavailable: ") + TTF_GetError();
        Close();
        return false;
    }
    ttfStarted_ = true;
    renderer_ = std::make_unique<GLRenderer>();
    if (!renderer_->Initialise(error)) {
        error = "OpenGL 3.3 programs failed: " + error;
        Close();
        return false;
    }
    GLRenderer* r = renderer_.get();
    // The provider holds a bare pointer to the renderer and must be removed before the renderer is
    // destroyed, as Close does.
    Font::SetMetricsProvider([r](const Font& font, char32_t c, int size, FontStyle style) {
        return r->Advance(font, c, size, style);
    });
    engine.SetRenderer(renderer_.get());
    // In a window adverts show as overlays, shared text reaches the real clipboard and the keyboard
    // moves the simulated AR camera.
    Services::UseDesktopPresentation([](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    ARSimulation::world().poseFromInput = true;
    if (options_.audio) {
        std::string audioError;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            mixer_ = std::make_unique<SDLAudioMixer>();
            if (mixer_->Open(audioError)) {
                Audio::SetMixer(mixer_.get());
            } else {
                // An empty mixer_ marks both kinds of failure, a missing audio subsystem and a
                // device that did not open, for the one warning below.
                mixer_.reset();
            }
        } else {
            audioError = SDL_GetError();
        }
        if (!mixer_) LogWarning("No sound device (" + audioError + "); the game plays silently");
    }
    // Taken last, so the time spent opening is not treated as frames to catch up on.
    nextFrame_ = std::chrono::steady_clock::now();
    return true;
}

// Can be called repeatedly and after a partly failed Open, since each part is checked and then
// cleared. While a renderer exists, the engine must still be alive, because it is asked which
// renderer it uses; another renderer set in the meantime is left in place.
void DesktopApp::Close() {
    if (engine_ && renderer_ && engine_->renderer() == renderer_.get()) engine_->SetRenderer(nullptr);
    if (mixer_) {
        Audio::SetMixer(nullptr);
        mixer_.reset();
    }
    if (renderer_) {
        Font::SetMetricsProvider({});
        Clipboard::SetBackend({});
    }
    renderer_.reset();  // needs the context, so before the window goes
    if (window_) window_.reset();
    // The font library goes before SDL, in reverse order of starting.
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

void DesktopApp::Pace() {
    if (!options_.paced) return;
    const int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / rate));
    // Deadlines advance by whole periods instead of being counted from now, so a slightly late
    // frame is made up by a shorter sleep. At 60 frames a second a lag of up to about 67 ms is
    // caught up; beyond that the schedule restarts.
    nextFrame_ += period;
    const auto now = std::chrono::steady_clock::now();
    if (nextFrame_ > now)
        std::this_thread::sleep_until(nextFrame_);
    else if (now - nextFrame_ > period * 4)
        nextFrame_ = now;  // fell far behind: do not rush to catch up
}

void DesktopApp::Frame() {
    // Counted before use, so the first frame is 1, as --screenshot-at expects.
    ++frame_;
    // Events come first, so that the renderer gets the window size and frame position of this
    // moment.
    window_->PumpEvents(*engine_);
    const ScreenFrame& f = window_->frame();
    renderer_->SetFrame(f.x, f.y, window_->width(), window_->height());
    auto shown = [](const std::string& name) { return GameObject::Find(name) != nullptr; };
    for (const std::string& file : options_.captures.Due(frame_, shown)) {
        // Requested before Step so that the capture belongs to the frame about to run. The file
        // name is copied into the callback, which stays valid even if it runs after this loop has
        // ended.
        engine_->CaptureScreenshot(file, [this, file](bool ok) {
            if (ok)
                Log("desktop: wrote " + file);
            else
                ++failedCaptures_;
        });
    }
    engine_->Step();
    window_->Swap();
    // A negative value means not measured yet; the time counts from the start of Open.
    if (firstFrameMs_ < 0)
        firstFrameMs_ =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - openedAt_).count();
}

// Returns 1 when there is no open window, 3 when a screenshot failed and 0 otherwise.
int DesktopApp::Run() {
    if (!window_ || !engine_) return 1;
    int grace = 0;
    while (true) {
        // A negative frame limit means none. With a limit of 10, frames 1 to 10 run and the check
        // then stops the loop.
        const bool stop = engine_->quitRequested() || (options_.frames >= 0 && frame_ >= options_.frames);
        // grace goes up only while stopping with a capture pending, which allows at most 120 extra
        // frames, about two seconds at 60 a second.
        if (stop && (!options_.captures.HasTriggeredPending() || grace++ >= kQuitGraceFrames)) break;
        Frame();
        Pace();
    }
    if (!options_.screenshot.empty()) {
        bool ok = false;
        // This capture needs a step of its own after the loop. ok starts false, so a callback that
        // has not reported success by the check counts as a failure.
        engine_->CaptureScreenshot(options_.screenshot, [&](bool done) { ok = done; });
        engine_->Step();
        window_->Swap();
        if (!ok) ++failedCaptures_;
    }
    // A capture that never came due is only logged and does not change the exit code.
    for (const auto& e : options_.captures.entries())
        if (!e.taken) LogWarning("desktop: capture " + e.file + " was never due");
    return failedCaptures_ > 0 ? 3 : 0;
}

}  // namespace Qent
