/*
 * Records one pass of immediate-mode GUI calls and answers button clicks while recording. A pass
 * runs from BeginFrame, which samples the pointer, through the element calls to EndFrame, which
 * publishes the list that Commands returns. All of it works on one shared PassState, so element
 * calls belong between those two. Window nests by pushing its corner as the origin for the calls
 * its contents make.
 */
#include "platform/ui/GUI.h"

#include "platform/ui/UIPlatform.h"

namespace Qent {
namespace {

struct PassState {
    std::vector<GUICommand> building;
    std::vector<GUICommand> finished;
    std::vector<Vector2> origins{Vector2::zero};  // window offsets, innermost last
    int windowId = -1;
    // Pointer in GUI coordinates (top-left origin) for this pass.
    Vector2 pointer;
    bool up = false;
    Vector2 pressAt;
    bool pressValid = false;
};

PassState& P() {
    static PassState p;
    return p;
}

Rect Absolute(const Rect& r) {
    Vector2 o = P().origins.back();
    return Rect(r.x + o.x, r.y + o.y, r.width, r.height);
}

bool Inside(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

void Record(GUICommandKind kind, const Rect& rect, std::string_view text, const GUIStyle& style) {
    P().building.push_back(GUICommand{kind, rect, std::string(text), style, P().windowId});
}

}  // namespace

const GUIStyle& GUI::DefaultStyle() {
    static const GUIStyle style;
    return style;
}

Rect GUI::Window(int id, const Rect& rect, const WindowFunction& contents, std::string_view title) {
    return Window(id, rect, contents, title, DefaultStyle());
}

Rect GUI::Window(int id, const Rect& rect, const WindowFunction& contents, std::string_view title,
                 const GUIStyle& style) {
    Rect abs = Absolute(rect);
    int outer = P().windowId;
    P().windowId = id;
    Record(GUICommandKind::Window, abs, title, style);
    // abs already includes the outer origins, so nesting adds up: a window at (10, 20) inside one
    // at (100, 50) pushes (110, 70).
    P().origins.push_back(Vector2(abs.x, abs.y));
    if (contents) contents(id);
    P().origins.pop_back();
    P().windowId = outer;
    return rect;
}

void GUI::Box(const Rect& rect, std::string_view text, const GUIStyle& style) {
    Record(GUICommandKind::Box, Absolute(rect), text, style);
}

void GUI::Label(const Rect& rect, std::string_view text, const GUIStyle& style) {
    Record(GUICommandKind::Label, Absolute(rect), text, style);
}

bool GUI::Button(const Rect& rect, std::string_view text, const GUIStyle& style) {
    Rect abs = Absolute(rect);
    Record(GUICommandKind::Button, abs, text, style);
    const PassState& p = P();
    return p.up && p.pressValid && Inside(abs, p.pressAt) && Inside(abs, p.pointer);
}

void GUI::BeginFrame() {
    PassState& p = P();
    p.building.clear();
    p.origins.assign(1, Vector2::zero);
    p.windowId = -1;
    PointerFrame f = UIPlatform::pointer();
    // The platform's y runs upward: with a screen height of 1080, y 1000 becomes 80 from the top.
    p.pointer = Vector2(f.position.x, UIPlatform::screenHeight() - f.position.y);
    if (f.down) {
        // Kept across passes, since the release may come many frames after the press.
        p.pressAt = p.pointer;
        p.pressValid = true;
    }
    p.up = f.up;
}

void GUI::EndFrame() {
    PassState& p = P();
    p.finished.swap(p.building);
    p.building.clear();
    // A release uses up the press even when no button was under it, so the same press can't count
    // for a later release.
    if (p.up) p.pressValid = false;
}

const std::vector<GUICommand>& GUI::Commands() {
    return P().finished;
}

void GUI::Reset() {
    P() = PassState{};
}

}  // namespace Qent
