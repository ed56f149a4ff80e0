#pragma once
// Something a canvas draws (an image or a text). It knows its screen quad and whether it takes the
// pointer (raycastTarget).
#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace Qent {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;
    // Multiplied in when drawing; buttons tint their target graphic through it, leaving `color` alone.
    Color tint = Color::white;

    RectTransform* rectTransform() const;
    // The root canvas that draws it, or null when it sits under none.
    Canvas* canvas() const;
    // Enabled, active, under a shown canvas.
    bool IsDrawn() const;
    // color x tint, with the alpha of every canvas group above.
    Color DrawColor() const;

    // Bottom-left, top-left, top-right, bottom-right, in screen pixels (origin bottom-left).
    bool ScreenCorners(Vector2 out[4]) const;
    // The pointer position lies inside the (possibly rotated) quad.
    bool ContainsScreenPoint(Vector2 screen) const;
    // Whether the pointer can hit it at all: drawn, a raycast target, and not under a group that lets
    // the pointer through.
    bool TakesPointer() const;
};

}  // namespace Qent
