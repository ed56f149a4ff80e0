#pragma once
// The localisation component: loads the translation table on first use, picks the language (saved
// choice, else the device language), answers lookups with an English fallback and tells the text
// components when the language or its font settings change. Keys start with "^".
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "shell/GameLanguage.h"
#include "shell/I18NFonts.h"
#include "shell/TextAsset.h"
#include "shell/TranslationTable.h"

namespace QentGame {

// Device language to game language: only the languages the game was written for map to themselves;
// everything else (Korean and Russian included) reads as English.
GameLanguage GameLanguageForDevice(Qent::SystemLanguage device);

class I18N : public Qent::Component {
public:
    using LanguageListener = std::function<void(GameLanguage)>;
    using FontsListener = std::function<void(const I18NFonts*)>;

    // The live component; when none is recorded, finds the one in the loaded scenes and initialises
    // it. nullptr when no scene holds one.
    static I18N* Instance();
    // The text of `key` in the current language, through the live table; the key itself when no
    // scene holds one, so a missing table shows what is missing instead of nothing.
    static std::string TranslateOrKey(std::string_view key);

    // Scene settings.
    std::shared_ptr<const TextAsset> _languageFile;  // the translation table
    bool _useCustomFonts = false;
    std::vector<I18NFonts> _langFonts;  // at most one per language

    // State.
    std::vector<GameLanguage> languages;  // languages with a column, in header order
    std::string missingFormat = "Translation missing for {0}";

    // The entry of _langFonts for the current language, or none.
    const I18NFonts* currentFonts() const;

    // Initialises on first use.
    std::string Translate(std::string_view key);
    std::string Translate(std::string_view key, const std::vector<std::string>& params);

    void SetLanguage(GameLanguage lang);
    bool SetLanguage(std::string_view code);  // false (nothing changes) when the code names no language
    GameLanguage currentLanguage() const { return _gameLang; }

    // Switches the language for lookups only: no preference write, no events (the language list
    // translates each row in its own language and switches back).
    void SetLanguageSilently(GameLanguage lang) { _gameLang = lang; }

    // Listener ids are positive; removing an unknown id does nothing.
    static int AddLanguageListener(LanguageListener fn);
    static void RemoveLanguageListener(int id);
    static int AddFontsListener(FontsListener fn);
    static void RemoveFontsListener(int id);

    bool initialised() const { return initialised_; }
    void Init();  // runs once; Instance calls it

    void OnDestroy() override;

private:
    GameLanguage _gameLang = GameLanguage::EN;
    int currentFontsIndex_ = -1;  // an index, so editing _langFonts never leaves a dangling entry
    TranslationTable table_;
    bool initialised_ = false;

    static Qent::Ref<I18N> instance_;
};

}  // namespace QentGame
