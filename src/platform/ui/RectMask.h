#pragma once
// Lets what lies below its object show only inside its rectangle: graphics are cut to it when drawn and
// take the pointer only there. A scrolling list puts one on its viewport so rows scrolled out of view
// neither cover the rest of the screen nor catch taps meant for it. Masks inside masks cut to the
// overlap of all of them; a turned mask cuts to the screen-aligned box around its quad.
#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace Qent {

class Transform;

class RectMask : public Component {
public:
    // Its rectangle in screen pixels (origin bottom-left); false when it is not under a canvas.
    bool ScreenRect(Rect& out) const;

    // The part of the screen where something at `t` may show: the overlap of the enabled masks on `t`
    // and above it. False when no mask applies (everything shows).
    static bool ClipAt(const Transform* t, Rect& out);
    // Whether the pointer at `screen` may reach something at `t`.
    static bool Allows(const Transform* t, Vector2 screen);
    // The overlap of two screen rectangles (empty, width and height 0, when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b);
};

}  // namespace Qent
