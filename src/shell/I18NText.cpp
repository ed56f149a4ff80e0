#include "shell/I18NText.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "shell/I18N.h"

namespace QentGame {

using namespace Qent;

TextAnchor AlignedAnchor(TextAnchor anchor, I18NAlignment alignment) {
    if (alignment == I18NAlignment::Center) return anchor;
    const int index = static_cast<int>(anchor);
    const int row = index / 3;
    const int column = index % 3;
    if (column == 1) return anchor;
    return static_cast<TextAnchor>(row * 3 + (alignment == I18NAlignment::Left ? 0 : 2));
}

void I18NText::OnEnable() {
    if (!initialised_) Init();
    Refresh();
}

void I18NText::Init() {
    initialised_ = true;
    text_ = Ref<Text>(GetComponent<Text>());
    const std::string owner = gameObject() ? gameObject()->name : name;
    Text* t = text_.Get();
    if (t) {
        font_ = t->font;
        lineSpacing_ = t->lineSpacing;
        fontSize_ = t->fontSize;
        anchor_ = t->alignment;
        state_.Begin(t->text);
    }
    I18N* i18n = I18N::Instance();
    if (i18n && i18n->_useCustomFonts) ApplyFonts(i18n->currentFonts());
    listeners_.Subscribe(this);
    if (!t) {
        LogWarning(owner + ": Text component was not found!");
    } else if (!state_.isKey) {
        LogWarning(owner + ": Translation key was not found! Found " + state_.key);
    }
}

void I18NText::Refresh() {
    Text* t = text_.Get();
    if (!t) return;
    t->text = state_.Resolve(t->text, _params, _textLetterStyle);
}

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

void I18NText::OnDestroy() {
    if (initialised_) listeners_.Unsubscribe();
}

}  // namespace QentGame
