/*
 * Finds the live localisation component, loads its table once and answers lookups from it.
 * Instance records the component before initialising it, and Init sets its own flag before any
 * work, because choosing the language already calls listeners that may translate. SetLanguage is
 * the one path that stores the choice and raises the events. The two events are static and shared
 * by all I18N components, so subscriptions survive the replacement of a component.
 */
#include "shell/I18N.h"

#include "platform/core/Log.h"
#include "platform/engine/Event.h"
#include "platform/engine/PlayerPrefs.h"
#include "shell/PrefKeys.h"

namespace QentGame {

using namespace Qent;

namespace {

constexpr const char* kLanguagePref = PrefKeys::kGameLanguage;

Event<GameLanguage>& LanguageChanged() {
    static Event<GameLanguage> e;
    return e;
}

Event<const I18NFonts*>& FontsChanged() {
    static Event<const I18NFonts*> e;
    return e;
}

}  // namespace

Ref<I18N> I18N::instance_;

GameLanguage GameLanguageForDevice(SystemLanguage device) {
    switch (device) {
        case SystemLanguage::French:
            return GameLanguage::FR;
        case SystemLanguage::German:
            return GameLanguage::DE;
        case SystemLanguage::Greek:
            return GameLanguage::GR;
        case SystemLanguage::Italian:
            return GameLanguage::IT;
        case SystemLanguage::Japanese:
            return GameLanguage::JP;
        // Chinese without a named script is treated as Simplified.
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return GameLanguage::ZH;
        case SystemLanguage::ChineseTraditional:
            return GameLanguage::ZH_TW;
        case SystemLanguage::Polish:
            return GameLanguage::PL;
        case SystemLanguage::Portuguese:
            return GameLanguage::PT;
        case SystemLanguage::Spanish:
            return GameLanguage::ES;
        case SystemLanguage::Swedish:
            return GameLanguage::SE;
        default:
            return GameLanguage::EN;
    }
}

std::string I18N::TranslateOrKey(std::string_view key) {
    I18N* i18n = Instance();
    return i18n ? i18n->Translate(key) : std::string(key);
}

I18N* I18N::Instance() {
    // A component already marked for destruction counts as gone, so the search below can pick its
    // successor.
    if (I18N* live = instance_.Get(); live && !live->destroyRequested()) return live;
    I18N* found = FindObjectOfType<I18N>();
    if (!found) found = FindObjectOfType<I18N>(true);
    instance_ = Ref<I18N>(found);
    if (found) found->Init();
    return found;
}

void I18N::Init() {
    if (initialised_) return;
    // Set first, so that a listener called from SetLanguage below can call Translate without
    // starting Init again.
    initialised_ = true;
    const std::string source = name.empty() ? "I18N" : name;
    if (_languageFile) {
        table_ = TranslationTable::Parse(_languageFile->text, source);
    } else {
        LogError(source + ": no translation table is set; every text shows its missing-translation form");
        table_ = TranslationTable{};
    }
    languages = table_.languages();

    std::string code;
    // A stored choice wins over the device language. SetLanguage writes the preference, so the
    // device's language is stored as the choice too.
    if (PlayerPrefs::HasKey(kLanguagePref)) {
        code = PlayerPrefs::GetString(kLanguagePref);
    } else {
        code = std::string(GameLanguageCode(GameLanguageForDevice(Application::systemLanguage())));
    }
    if (!SetLanguage(code)) {
        LogWarning("Saved language \"" + code + "\" is not a game language; using EN");
        // This also replaces the unusable stored code with the English one.
        SetLanguage(GameLanguage::EN);
    }
}

// The index is checked on each call because _langFonts can be edited after it was set. The pointer
// refers into that vector, so don't keep it across changes to the list.
const I18NFonts* I18N::currentFonts() const {
    if (currentFontsIndex_ < 0 || currentFontsIndex_ >= static_cast<int>(_langFonts.size())) return nullptr;
    return &_langFonts[static_cast<size_t>(currentFontsIndex_)];
}

std::string I18N::Translate(std::string_view key) {
    return Translate(key, {});
}

std::string I18N::Translate(std::string_view key, const std::vector<std::string>& params) {
    if (!initialised_) Init();
    if (key.empty()) return {};
    // An empty cell counts as missing, so a half-filled column falls back to English instead of
    // showing blank text.
    if (const std::string* text = table_.Find(_gameLang, key); text && !text->empty()) {
        return FormatTranslation(*text, params);
    }
    if (_gameLang != GameLanguage::EN) {
        if (const std::string* text = table_.Find(GameLanguage::EN, key); text && !text->empty()) {
            return FormatTranslation(*text, params);
        }
    }
    // The caller's parameters are dropped here; the key itself is the only argument of the
    // message.
    return FormatTranslation(missingFormat, {std::string(key)});
}

void I18N::SetLanguage(GameLanguage lang) {
    const int index = GameLanguageIndex(lang);
    // An enum value can be cast from any number, so the range is checked before the value is
    // stored.
    if (index < 0 || index >= kGameLanguageCount) {
        LogError("Language " + std::to_string(index) + " not recognized! Using default language.");
        lang = GameLanguage::EN;
    }
    _gameLang = lang;
    PlayerPrefs::SetString(kLanguagePref, std::string(GameLanguageCode(lang)));
    // Language listeners run before the font entry is looked up again, so one that reads
    // currentFonts() here still gets the earlier entry.
    LanguageChanged().Invoke(lang);

    currentFontsIndex_ = -1;
    // Without custom fonts the index stays -1, currentFonts() gives nullptr and font listeners are
    // not called.
    if (!_useCustomFonts) return;
    for (size_t i = 0; i < _langFonts.size(); ++i) {
        if (_langFonts[i].lang == lang) {
            currentFontsIndex_ = static_cast<int>(i);
            break;
        }
    }
    // Sent even when the language has no entry: the nullptr tells the texts to return to their own
    // settings.
    FontsChanged().Invoke(currentFonts());
}

bool I18N::SetLanguage(std::string_view code) {
    const std::optional<GameLanguage> lang = ParseGameLanguage(code);
    if (!lang) return false;
    SetLanguage(*lang);
    return true;
}

int I18N::AddLanguageListener(LanguageListener fn) {
    return LanguageChanged().Add(std::move(fn));
}
void I18N::RemoveLanguageListener(int id) {
    LanguageChanged().Remove(id);
}
int I18N::AddFontsListener(FontsListener fn) {
    return FontsChanged().Add(std::move(fn));
}
void I18N::RemoveFontsListener(int id) {
    FontsChanged().Remove(id);
}

void I18N::OnDestroy() {
    // Another component may have been recorded meanwhile; only the recorded one clears the handle.
    if (instance_.Get() == this) instance_ = Ref<I18N>();
}

}  // namespace QentGame
