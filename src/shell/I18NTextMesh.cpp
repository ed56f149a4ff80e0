/*
 * Binds the shared translation logic to a 3D text mesh. BindText records the mesh and the look it
 * started with, and ApplyFonts later picks, setting by setting, between the language's value and
 * the recorded one. ApplyFonts leaves the recorded values alone, so a language without custom
 * settings brings the original look back.
 */
#include "shell/I18NTextMesh.h"

#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace QentGame {

using namespace Qent;

namespace {

TextAlignment ToTextAlignment(I18NAlignment a) {
    switch (a) {
        case I18NAlignment::Left:
            return TextAlignment::Left;
        case I18NAlignment::Center:
            return TextAlignment::Center;
        case I18NAlignment::Right:
            return TextAlignment::Right;
    }
    return TextAlignment::Left;
}

}  // namespace

bool I18NTextMesh::BindText() {
    TextMesh* t = GetComponent<TextMesh>();
    text_ = Ref<TextMesh>(t);
    if (!t) return false;
    font_ = t->font;
    lineSpacing_ = t->lineSpacing;
    fontSize_ = t->fontSize;
    alignment_ = t->alignment;
    return true;
}

std::string* I18NTextMesh::TextField() {
    TextMesh* t = text_.Get();
    return t ? &t->text : nullptr;
}

void I18NTextMesh::ApplyFonts(const I18NFonts* fonts) {
    if (_dontOverwrite) return;
    TextMesh* t = text_.Get();
    if (!t) return;
    // With no settings, or settings without a font, the text's own font returns.
    const std::shared_ptr<Font> font = fonts && fonts->font ? fonts->font : font_;
    t->font = font;
    // 3D text draws with its font's material, so a new font needs its material too.
    if (font && font->material) {
        if (MeshRenderer* renderer = GetComponent<MeshRenderer>())
            renderer->SetSharedMaterial(font->material);
    }
    t->lineSpacing = fonts && fonts->customLineSpacing ? fonts->lineSpacing : lineSpacing_;
    // The offset is taken from the recorded size, not the current one, so repeated language
    // changes do not add up.
    t->fontSize = fonts && fonts->customFontSizeOffset
                      ? OffsetFontSize(fontSize_, fonts->fontSizeOffsetPercent)
                      : fontSize_;
    t->alignment = fonts && fonts->customAlignment ? ToTextAlignment(fonts->alignment) : alignment_;
}

}  // namespace QentGame
