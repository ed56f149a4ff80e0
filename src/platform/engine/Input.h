#pragma once
// Pointer, touch and keyboard state as the game reads it during a frame. Events arrive through
// InputFeed (from the desktop backend or a test script) and are applied by Input::BeginFrame at
// the input phase of the next frame. Screen coordinates are pixels with the origin bottom-left.
// The mouse is the single touch with fingerId 0. Escape is the back key.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Qent {

enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Menu,
    Mouse0,
    Mouse1,
    Mouse2,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 0;
};

// Queues input for the next frame. Safe to call from any thread.
class InputFeed {
public:
    static void PointerDown(float x, float y, int button = 0);
    static void PointerMove(float x, float y);
    static void PointerUp(float x, float y, int button = 0);
    static void PointerCancel();  // e.g. the window lost focus mid-drag
    static void Key(KeyCode key, bool down);
    static void Back() { Key(KeyCode::Escape, true), Key(KeyCode::Escape, false); }
    static void Text(std::string_view utf8);
    static void Scroll(float delta);
    static size_t pending();
    static void Clear();
};

class Input {
public:
    // Applies the queued events in order. A press and its release never land in the same frame:
    // a release (or a new press) that would undo an edge of this frame waits for the next one,
    // so a quick click is still seen as down in one frame and up in a later one.
    static void BeginFrame();

    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();  // z = 0; stays where the pointer was last seen

    static int touchCount();
    static Touch GetTouch(int index);  // a Canceled touch with fingerId -1 when out of range
    static std::vector<Touch> touches();
    static bool touchSupported() { return true; }

    // "Mouse X" / "Mouse Y": pointer movement this frame times kMouseSensitivity (0 on the frame
    // of a press, where a touch jumps to a new place).
    // "Mouse ScrollWheel": scroll this frame. "Horizontal" / "Vertical": -1, 0 or 1 from the
    // arrows and WASD. Unknown names read 0 (logged once).
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
    static constexpr float kMouseSensitivity = 0.1f;

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // Text typed this frame (UTF-8).
    static std::string inputString();

    // Drops all state and queued events.
    static void ResetForTests();
};

}  // namespace Qent
