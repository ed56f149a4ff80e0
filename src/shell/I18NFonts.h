#pragma once
// Per-language font settings: scripts the default font cannot draw get their own font, and some
// languages need a different size, spacing or alignment to fit the same boxes.
#include <memory>

#include "shell/GameLanguage.h"

namespace Qent {
class Font;
}

namespace QentGame {

enum class I18NAlignment { Left, Center, Right };

struct I18NFonts {
    GameLanguage lang = GameLanguage::EN;
    std::shared_ptr<Qent::Font> font;  // none keeps each text's own font
    bool customLineSpacing = false;
    float lineSpacing = 1.0f;
    bool customFontSizeOffset = false;
    int fontSizeOffsetPercent = 0;  // whole percent of the text's own size
    bool customAlignment = false;
    I18NAlignment alignment = I18NAlignment::Left;
};

// Own size plus offset percent, in whole-number arithmetic (30 with 25 percent gives 37).
inline int OffsetFontSize(int size, int offsetPercent) {
    return size + size * offsetPercent / 100;
}

}  // namespace QentGame
