#include "shell/I18NTextBase.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "shell/I18N.h"

namespace QentGame {

using namespace Qent;

std::string ApplyLetterStyle(const std::string& text, int letterStyle) {
    if (letterStyle == 2) return ToLowerInvariant(text);
    if (letterStyle == 1) return ToUpperInvariant(text);
    return text;
}

void I18NTextBase::OnEnable() {
    if (!initialised_) Init();
    Refresh();
}

void I18NTextBase::Init() {
    initialised_ = true;
    const bool bound = BindText();
    if (const std::string* text = TextField()) {
        key_ = *text;
        isKey_ = key_.starts_with("^");
    }
    I18N* i18n = I18N::Instance();
    if (i18n && i18n->_useCustomFonts) ApplyFonts(i18n->currentFonts());
    // The handlers hold a weak handle: a component that is gone is simply skipped.
    const Ref<I18NTextBase> self(this);
    languageListener_ = I18N::AddLanguageListener([self](GameLanguage) {
        if (I18NTextBase* t = self.Get()) t->Refresh();
    });
    fontsListener_ = I18N::AddFontsListener([self](const I18NFonts* fonts) {
        if (I18NTextBase* t = self.Get()) t->ApplyFonts(fonts);
    });
    const std::string owner = gameObject() ? gameObject()->name : name;
    if (!bound) {
        LogWarning(owner + ": Text component was not found!");
    } else if (!isKey_) {
        LogWarning(owner + ": Translation key was not found! Found " + key_);
    }
}

void I18NTextBase::Refresh() {
    std::string* text = TextField();
    if (!text) return;
    // A text that is not a key is re-read only when other code changed it, so a refresh never
    // translates its own earlier result.
    if (!isKey_ && *text != lastShown_) {
        key_ = *text;
        isKey_ = key_.starts_with("^");
    }
    I18N* i18n = I18N::Instance();
    lastShown_ = ApplyLetterStyle(i18n ? i18n->Translate(key_, _params) : key_, LetterStyle());
    *text = lastShown_;
}

void I18NTextBase::OnDestroy() {
    if (!initialised_) return;
    I18N::RemoveLanguageListener(languageListener_);
    I18N::RemoveFontsListener(fontsListener_);
}

}  // namespace QentGame
