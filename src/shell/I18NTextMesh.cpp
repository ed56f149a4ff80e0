#include "shell/I18NTextMesh.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "shell/I18N.h"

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

void I18NTextMesh::OnEnable() {
    if (!initialised_) Init();
    Refresh();
}

void I18NTextMesh::Init() {
    initialised_ = true;
    text_ = Ref<TextMesh>(GetComponent<TextMesh>());
    const std::string owner = gameObject() ? gameObject()->name : name;
    TextMesh* t = text_.Get();
    if (t) {
        font_ = t->font;
        lineSpacing_ = t->lineSpacing;
        fontSize_ = t->fontSize;
        alignment_ = t->alignment;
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

void I18NTextMesh::Refresh() {
    TextMesh* t = text_.Get();
    if (!t) return;
    t->text = state_.Resolve(t->text, _params);
}

void I18NTextMesh::ApplyFonts(const I18NFonts* fonts) {
    if (_dontOverwrite) return;
    TextMesh* t = text_.Get();
    if (!t) return;
    const std::shared_ptr<Font> font = fonts && fonts->font ? fonts->font : font_;
    t->font = font;
    // 3D text draws with its font's material, so a new font needs its material too.
    if (font && font->material) {
        if (MeshRenderer* renderer = GetComponent<MeshRenderer>())
            renderer->SetSharedMaterial(font->material);
    }
    t->lineSpacing = fonts && fonts->customLineSpacing ? fonts->lineSpacing : lineSpacing_;
    t->fontSize = fonts && fonts->customFontSizeOffset
                      ? OffsetFontSize(fontSize_, fonts->fontSizeOffsetPercent)
                      : fontSize_;
    t->alignment = fonts && fonts->customAlignment ? ToTextAlignment(fonts->alignment) : alignment_;
}

void I18NTextMesh::OnDestroy() {
    if (initialised_) listeners_.Unsubscribe();
}

}  // namespace QentGame
