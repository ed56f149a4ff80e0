#pragma once
// The SDL window with its OpenGL 3.3 core context. It turns window events into engine input (the mouse
// is the pointer and the single touch, Escape the back key, typed text for text fields) and keeps the
// engine's screen size equal to the drawable size.
#include <string>

#include "platform/desktop/ScreenFrame.h"

struct SDL_Window;

namespace Qent {

class Engine;

class DesktopWindow {
public:
    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Initialises SDL video, opens a resizable window and makes its context current.
    bool Open(const std::string& title, int width, int height, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Handles every pending event; asks the engine to quit when the window is closed.
    void PumpEvents(Engine& engine);
    void Swap();
    void SetSize(int width, int height);  // logical window size
    // Drawable pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The widest the game's screen may be (width / height) before it becomes a centred frame with
    // empty sides; 0 lets it fill the window. The engine's screen size is the frame's.
    void SetFrameAspect(float maxAspect);
    const ScreenFrame& frame() const { return frame_; }

    // Window pixels (y down) to screen pixels (y up, drawable scale, from the frame's corner). False
    // when the point lies beside the frame (it is then clamped onto the frame's edge).
    bool ToScreen(int windowX, int windowY, float& x, float& y) const;

private:
    void UpdateSize();
    // Ctrl+V: the clipboard text goes to the field being edited as typed text.
    void Paste();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;  // drawable pixels
    float scaleX_ = 1, scaleY_ = 1;
    float frameAspect_ = 0;
    ScreenFrame frame_;
    bool pointerDown_ = false;
    bool ownsVideo_ = false;
};

}  // namespace Qent
