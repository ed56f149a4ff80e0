#pragma once
// Immediate-mode GUI: OnGUI code calls these every frame; the calls are recorded as a command list
// that the backend draws once the GUI pass is over. Rectangles are screen pixels with the origin at
// the TOP-left (y down), as immediate-mode layouts are written; inside a window they are relative to it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/GUIStyle.h"

namespace Qent {

enum class GUICommandKind { Window, Box, Label, Button };

struct GUICommand {
    GUICommandKind kind;
    Rect rect;  // absolute, top-left origin
    std::string text;
    GUIStyle style;
    int windowId = -1;
};

class GUI {
public:
    using WindowFunction = std::function<void(int id)>;

    // Draws a window and runs `contents` inside it; returns the window's rectangle.
    static Rect Window(int id, const Rect& rect, const WindowFunction& contents, std::string_view title);
    static Rect Window(int id, const Rect& rect, const WindowFunction& contents, std::string_view title,
                       const GUIStyle& style);
    static void Box(const Rect& rect, std::string_view text, const GUIStyle& style = DefaultStyle());
    static void Label(const Rect& rect, std::string_view text, const GUIStyle& style = DefaultStyle());
    // True in the frame the pointer is released over the button after being pressed over it.
    static bool Button(const Rect& rect, std::string_view text, const GUIStyle& style = DefaultStyle());

    static const GUIStyle& DefaultStyle();

    // The GUI pass: begun before OnGUI runs everywhere and ended after (the UI installs both hooks).
    static void BeginFrame();
    static void EndFrame();
    // The commands of the last finished pass, in drawing order.
    static const std::vector<GUICommand>& Commands();
    static void Reset();
};

}  // namespace Qent
