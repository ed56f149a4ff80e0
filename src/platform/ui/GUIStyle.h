#pragma once
// How an immediate-mode GUI element looks. Plain values: copy one style to start another.
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Font.h"
#include "platform/render/Texture2D.h"

namespace Qent {

struct GUIStyleState {
    // Stretched over the element; none: nothing drawn behind the text.
    std::shared_ptr<Texture2D> background;
    Color textColor = Color::black;
};

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

struct GUIStyle {
    GUIStyleState normal;
    std::shared_ptr<Font> font;  // none: the default face
    int fontSize = 0;            // 0: the font's default size
    FontStyle fontStyle = FontStyle::Normal;
    bool wordWrap = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    RectOffset padding;
    bool richText = true;
};

}  // namespace Qent
