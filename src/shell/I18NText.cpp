/*
 * Remembers a UI text's own font settings when it binds, then derives every language's look from
 * them.
 */
#include "shell/I18NText.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace QentGame {

using namespace Qent;

// Relies on anchors being numbered row by row, three to a row: index 5 is row 1, column 2, and
// Left turns it into 1 * 3 + 0 = 3.
TextAnchor AlignedAnchor(TextAnchor anchor, I18NAlignment alignment) {
    if (alignment == I18NAlignment::Center) return anchor;
    const int index = static_cast<int>(anchor);
    const int row = index / 3;
    const int column = index % 3;
    if (column == 1) return anchor;
    return static_cast<TextAnchor>(row * 3 + (alignment == I18NAlignment::Left ? 0 : 2));
}

bool I18NText::BindText() {
    Text* t = GetComponent<Text>();
    text_ = Ref<Text>(t);
    if (!t) return false;
    // These must be read before ApplyFonts first writes to the text, or a language's settings
    // would be taken for its own.
    font_ = t->font;
    lineSpacing_ = t->lineSpacing;
    fontSize_ = t->fontSize;
    anchor_ = t->alignment;
    return true;
}

std::string* I18NText::TextField() {
    Text* t = text_.Get();
    return t ? &t->text : nullptr;
}

// Sizes start from the stored one: 30 with 25 percent stays 37 however often this runs, instead of
// growing to 46.
void I18NText::ApplyFonts(const I18NFonts* fonts) {
    if (_dontOverwrite) return;
    Text* t = text_.Get();
    if (!t) return;
    // Settings the entry does not change go back to the text's own, so nothing lingers from the
    // previous language's entry.
    t->font = fonts && fonts->font ? fonts->font : font_;
    t->lineSpacing = fonts && fonts->customLineSpacing ? fonts->lineSpacing : lineSpacing_;
    t->fontSize = fonts && fonts->customFontSizeOffset
                      ? OffsetFontSize(fontSize_, fonts->fontSizeOffsetPercent)
                      : fontSize_;
    t->alignment = fonts && fonts->customAlignment ? AlignedAnchor(anchor_, fonts->alignment) : anchor_;
}

}  // namespace QentGame
