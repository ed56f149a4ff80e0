#pragma once
// What the backend draws of the UI this frame, back to front: every shown graphic with its screen
// geometry and final colour, and for texts the placed runs.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Qent {

struct UIDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Ref<Graphic> graphic;
    Vector2 corners[4];  // bottom-left, top-left, top-right, bottom-right, screen pixels
    Color color;         // colour x tint x canvas-group alpha
    // Under a mask (RectMask) only the part inside `clip` (screen pixels) shows.
    bool clipped = false;
    Rect clip;
    // Images: the sprite (none: a flat quad in `color`) and the visible triangles.
    std::shared_ptr<Sprite> sprite;
    std::vector<UIVertex> triangles;
    // Texts: runs placed in canvas units from the rectangle's bottom-left corner; `scale` turns canvas
    // units (and font sizes) into pixels.
    std::shared_ptr<Font> font;
    std::vector<PlacedRun> runs;
    float scale = 1.0f;
};

class UIDrawList {
public:
    // Graphics of the shown root canvases in drawing order (hierarchy order, later siblings on top).
    static std::vector<Graphic*> GraphicsInDrawOrder();
    // What is drawn of them; a graphic its masks cut away entirely is left out.
    static std::vector<UIDrawItem> Collect();
};

}  // namespace Qent
