#pragma once
// What the two translating text components share: which key they show, whether it is one, and the
// listener wiring to the localisation events.
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "shell/I18N.h"

namespace QentGame {

struct I18NKeyState {
    std::string key;
    std::string lastShown;  // the text last written, to tell it from a text set by other code
    bool isKey = false;

    // The text the component starts with becomes the key.
    void Begin(const std::string& initialText);
    // The translation to show now. A component that does not carry a key re-reads its text only when
    // other code changed it, so a refresh never translates its own earlier result.
    std::string Resolve(const std::string& currentText, const std::vector<std::string>& params,
                        int letterStyle = 0);
};

// Culture-independent letter case: 0 as is, 1 upper case, 2 lower case.
std::string ApplyLetterStyle(const std::string& text, int letterStyle);

struct I18NListenerIds {
    int language = 0;
    int fonts = 0;

    // T has Refresh() and ApplyFonts(const I18NFonts*); the handlers do nothing once it is gone.
    template <class T>
    void Subscribe(T* self) {
        const Qent::Ref<T> ref(self);
        language = I18N::AddLanguageListener([ref](GameLanguage) {
            if (T* t = ref.Get()) t->Refresh();
        });
        fonts = I18N::AddFontsListener([ref](const I18NFonts* f) {
            if (T* t = ref.Get()) t->ApplyFonts(f);
        });
    }
    void Unsubscribe();
};

}  // namespace QentGame
