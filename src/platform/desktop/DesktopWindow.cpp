/*
 * Owns the SDL window and its OpenGL context, and translates between the window and the engine in
 * both directions. Open creates the two and then measures them; from there UpdateSize is the one
 * place that refreshes the drawable size, the pointer scale and the frame, and passes the frame's
 * size on to Screen. PumpEvents drains the SDL queue into InputFeed and the engine, sending mouse
 * positions through ToScreen, which relies on the values UpdateSize stored last. Close undoes
 * Open, and also cleans up after an Open that failed halfway.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>

#include "platform/desktop/GLHeaders.h"
#include "platform/desktop/SDLKeyMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"

namespace Qent {
namespace {

// SDL numbers the buttons left 1, middle 2, right 3, while the engine gets left 0, right 1, middle
// 2. Whatever is neither right nor middle comes out as 0, the button that pointerDown_ tracks.
int ButtonOf(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

DesktopWindow::~DesktopWindow() {
    Close();
}

bool DesktopWindow::Open(const std::string& title, int width, int height, std::string& error) {
    // Video may already be running for someone else. ownsVideo_ records that it was started here,
    // so that Close shuts down only what this window began.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        ownsVideo_ = true;
    }
    // SDL reads these attributes when the window and context are created, so they must be set
    // before SDL_CreateWindow; later changes would not reach this context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The loop paces itself; a blocking swap would tie the game to the display's rate.
    SDL_GL_SetSwapInterval(0);
    SDL_StartTextInput();
    // Needs window_ to be set, and gives Screen its real size before the first frame instead of
    // waiting for a resize event.
    UpdateSize();
    return true;
}

// Goes in reverse order of creation: the context, the window it belongs to, then the video
// subsystem. Each handle is reset once released, so a second call, such as the destructor's after
// an explicit Close, does nothing.
void DesktopWindow::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

void DesktopWindow::UpdateSize() {
    int w = 0, h = 0, lw = 0, lh = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    SDL_GetWindowSize(window_, &lw, &lh);
    if (w < 1 || h < 1) return;  // minimised: keep the last size
    width_ = w;
    height_ = h;
    // Mouse events come in logical window units but drawing happens in pixels. A 540 wide window
    // with a 1080 pixel drawable gives a scale of 2; without high DPI it is 1.
    scaleX_ = lw > 0 ? static_cast<float>(w) / static_cast<float>(lw) : 1.0f;
    scaleY_ = lh > 0 ? static_cast<float>(h) / static_cast<float>(lh) : 1.0f;
    frame_ = ScreenFrame::Fit(w, h, frameAspect_);
    Screen::SetResolution(frame_.width, frame_.height);
}

void DesktopWindow::SetFrameAspect(float maxAspect) {
    frameAspect_ = maxAspect > 0.0f ? maxAspect : 0.0f;
    // Before Open the aspect is just remembered, and Open's own UpdateSize applies it.
    if (window_) UpdateSize();
}

void DesktopWindow::SetSize(int width, int height) {
    if (!window_) return;
    SDL_SetWindowSize(window_, width, height);
    // Measures again at once, so callers see the new size without pumping events first.
    UpdateSize();
}

bool DesktopWindow::ToScreen(int windowX, int windowY, float& x, float& y) const {
    // The half aims at the centre of the window pixel, and y is flipped because the screen counts
    // upwards. With a 1080x1920 drawable at scale 2, window pixel (0, 0) becomes x = 1, y = 1920 -
    // 1 = 1919. ToFrame then makes the point relative to the frame.
    x = (static_cast<float>(windowX) + 0.5f) * scaleX_;
    y = static_cast<float>(height_) - (static_cast<float>(windowY) + 0.5f) * scaleY_;
    return frame_.ToFrame(x, y);
}

void DesktopWindow::PumpEvents(Engine& engine) {
    SDL_Event e;
    float x = 0, y = 0;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // A drag cut short by another window must not leave the pour held.
                        if (pointerDown_) InputFeed::PointerCancel();
                        // With the flag cleared, the button's later release is dropped below, so a
                        // cancelled press does not also end as a normal one.
                        pointerDown_ = false;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        engine.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        engine.SetPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A press beside the frame touches nothing of the game.
                if (!ToScreen(e.button.x, e.button.y, x, y)) break;
                InputFeed::PointerDown(x, y, ButtonOf(e.button.button));
                if (ButtonOf(e.button.button) == 0) pointerDown_ = true;
                break;
            case SDL_MOUSEBUTTONUP:
                // A release always ends the press it belongs to, even beside the frame.
                ToScreen(e.button.x, e.button.y, x, y);
                // A left release counts only if its press was passed on. One that began beside the
                // frame never set pointerDown_, so its release is swallowed even when it happens
                // inside the frame.
                if (ButtonOf(e.button.button) == 0 && !pointerDown_) break;
                InputFeed::PointerUp(x, y, ButtonOf(e.button.button));
                if (ButtonOf(e.button.button) == 0) pointerDown_ = false;
                break;
            case SDL_MOUSEMOTION:
                ToScreen(e.motion.x, e.motion.y, x, y);
                InputFeed::PointerMove(x, y);
                break;
            case SDL_MOUSEWHEEL:
                InputFeed::Scroll(static_cast<float>(e.wheel.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                const KeyCode key = SDLKeyMap::FromSDL(e.key.keysym.sym);
                // SDL sends no text event for Backspace or Return, so they are fed as characters
                // here. Backspace also passes key repeats, which lets a held key go on deleting;
                // Return is sent once per press.
                if (down && key == KeyCode::Backspace) InputFeed::Text("\b");
                if (down && key == KeyCode::Return && !e.key.repeat) InputFeed::Text("\n");
                if (down && key == KeyCode::V && (e.key.keysym.mod & KMOD_CTRL)) Paste();
                // Repeats are filtered out so that a held key reads as one press followed by one
                // release.
                if (key != KeyCode::None && !e.key.repeat) InputFeed::Key(key, down);
                break;
            }
            case SDL_TEXTINPUT:
                InputFeed::Text(e.text.text);
                break;
            default:
                break;
        }
    }
}

void DesktopWindow::Paste() {
    char* clip = SDL_GetClipboardText();
    if (!clip) return;
    // A paste arrives as typed text; line breaks and other control characters would end or upset an edit.
    std::string text;
    for (const char* c = clip; *c; ++c) {
        // The cast matters: where char is signed, the bytes of UTF-8 characters beyond ASCII are
        // negative and would fail the test. "a", tab, "b", newline arrives as "ab".
        if (static_cast<unsigned char>(*c) >= 0x20 && *c != 0x7F) text += *c;
    }
    // SDL allocated this string, so it has to go back through SDL_free.
    SDL_free(clip);
    if (!text.empty()) InputFeed::Text(text);
}

void DesktopWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace Qent
