#pragma once
// Routes the pointer to the UI: hit-testing walks the drawn raycast targets from the top down (later
// canvases and later siblings are on top), a click needs the press and the release over the same
// control (and no drag taken over by a list), and "is the pointer over the UI" answers for the current
// pointer position.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Qent {

class Graphic;
class Selectable;
class GameObject;

// Editing keys for the field being typed in.
enum class EditKey { Left, Right, Home, End, Delete, SelectAll };

struct PointerFrame {
    Vector2 position;  // screen pixels, origin bottom-left
    bool down = false;
    bool held = false;
    bool up = false;
    std::string typed;  // UTF-8 typed this frame (a paste arrives as typed text)
    std::vector<EditKey> edits;
    bool extend = false;  // shift held: caret moves extend the selection
};

class EventSystem {
public:
    // One frame of pointer input (the UI's input hook feeds the engine's Input through it).
    static void Process(const PointerFrame& frame);
    static void ProcessEngineInput();

    // Every graphic that takes the pointer at this point, topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screen);
    static Graphic* RaycastTop(Vector2 screen);
    static bool IsPointerOver(Vector2 screen) { return RaycastTop(screen) != nullptr; }
    // At the pointer's current position.
    static bool IsPointerOverGameObject();

    // The focused control (an input field while editing); setting another deselects the old one.
    static Selectable* selected();
    static void SetSelected(Selectable* s);
    // The control under the press that is still held, if any.
    static Selectable* pressed();
    // The held press ends here without a click: something that the pointer drags (a scrolling list)
    // has taken it over, and the release must not press whatever the list moved under the finger.
    static void CancelClick();

    // The control that takes pointer events for a hit graphic: the nearest enabled Selectable at or above it.
    static Selectable* HandlerOf(Graphic* hit);
    static void Reset();
};

}  // namespace Qent
