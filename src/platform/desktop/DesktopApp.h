#pragma once
// The game in a window: opens the SDL window, the GL renderer and the sound device, plugs them into the
// engine, and runs its loop at the target frame rate until the player closes the window.
//
// Window flags (besides --screenshot FILE, written after the last frame):
//   --window-size WxH                 initial window size (540x960 portrait by default)
//   --screenshot-at FRAME:FILE        capture the FRAME-th frame drawn
//   --screenshot-on NAME[+N]:FILE     capture N frames after an active object NAME first appears
//   --frames N                        close after N frames (otherwise the player closes the window)
//   --fixed-dt S                      fixed game step; the loop then runs as fast as it can (bots, tests)
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/CaptureSchedule.h"

namespace Qent {

class Engine;
class DesktopWindow;
class GLRenderer;
class SDLAudioMixer;

struct DesktopOptions {
    int width = 540;
    int height = 960;
    int frames = -1;    // -1: until the player (or the game) quits
    bool paced = true;  // hold to the target frame rate (60 when the game sets none)
    bool audio = true;
    // The widest the game's screen gets (width / height); a wider window shows it as a centred
    // frame with empty sides. 0: the screen fills the window.
    float maxAspect = 0.0f;
    std::string title = "Qent";
    std::string screenshot;
    CaptureSchedule captures;
};

class DesktopApp {
public:
    DesktopApp();
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Whether a window can be opened at all (an X11 or Wayland display is named).
    static bool DisplayAvailable();
    // Flags this backend understands (each takes one value), and their parsing into options.
    static bool TakesFlag(std::string_view flag);
    static std::optional<std::string> ParseFlag(std::string_view flag, std::string_view value,
                                                DesktopOptions& options);

    // False (with the reason) when there is no display or no usable OpenGL 3.3.
    bool Open(Engine& engine, DesktopOptions options, std::string& error);
    // Runs until quit or the frame limit. 0, or 3 when a capture could not be written.
    int Run();
    // One frame: events, the engine step (which draws), the swap.
    void Frame();
    void Close();

    GLRenderer* renderer() const { return renderer_.get(); }
    DesktopWindow* window() const { return window_.get(); }
    SDLAudioMixer* mixer() const { return mixer_.get(); }
    int framesRun() const { return frame_; }
    // Milliseconds from Open() to the end of the first swapped frame (-1 before it).
    double firstFrameMs() const { return firstFrameMs_; }

private:
    void Pace();

    Engine* engine_ = nullptr;
    DesktopOptions options_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<GLRenderer> renderer_;
    std::unique_ptr<SDLAudioMixer> mixer_;
    int frame_ = 0;
    int failedCaptures_ = 0;
    bool sdlStarted_ = false, ttfStarted_ = false;
    std::chrono::steady_clock::time_point openedAt_, nextFrame_;
    double firstFrameMs_ = -1;
};

}  // namespace Qent
