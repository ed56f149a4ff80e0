/*
 * Keeps the source text of a translating component apart from the text it last showed, so that
 * repeated refreshes start from the source.
 */
#include "shell/I18NKeyState.h"

#include "platform/core/Utf8.h"

namespace QentGame {

void I18NKeyState::Begin(const std::string& initialText) {
    key = initialText;
    isKey = key.starts_with("^");
}

std::string ApplyLetterStyle(const std::string& text, int letterStyle) {
    if (letterStyle == 2) return Qent::ToLowerInvariant(text);
    if (letterStyle == 1) return Qent::ToUpperInvariant(text);
    return text;
}

// Without an I18N component, "Hello" in style 1 shows "HELLO"; when "HELLO" comes back it equals
// lastShown, so the key stays "Hello".
std::string I18NKeyState::Resolve(const std::string& currentText, const std::vector<std::string>& params,
                                  int letterStyle) {
    if (!isKey && currentText != lastShown) {
        key = currentText;
        isKey = key.starts_with("^");
    }
    I18N* i18n = I18N::Instance();
    lastShown = ApplyLetterStyle(i18n ? i18n->Translate(key, params) : key, letterStyle);
    return lastShown;
}

void I18NListenerIds::Unsubscribe() {
    if (language) I18N::RemoveLanguageListener(language);
    if (fonts) I18N::RemoveFontsListener(fonts);
    // Zero means not subscribed, so a second call removes nothing.
    language = fonts = 0;
}

}  // namespace QentGame
