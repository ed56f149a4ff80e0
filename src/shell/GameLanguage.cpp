/*
 * Answers each lookup from one constant table, whose row is picked by the language's enum value.
 */
#include "shell/GameLanguage.h"

namespace QentGame {

namespace {

struct LanguageInfo {
    std::string_view code;
    std::string_view nativeName;
};

// Row order must follow the GameLanguage enumerators, because Info indexes by enum value; a
// swapped row would pair a language with another's code.
constexpr std::array<LanguageInfo, kGameLanguageCount> kInfo = {{
    {"EN", "English"},
    {"ZH", "简体中文"},
    {"PL", "Polski"},
    {"DE", "Deutsch"},
    {"FR", "Français"},
    {"ES", "Español"},
    {"JP", "日本語"},
    {"KO", "한국어"},
    {"RU", "Русский"},
    {"PT", "Português"},
    {"IT", "Italiano"},
    {"SE", "Svenska"},
    {"GR", "Ελληνικά"},
    {"ZH_TW", "繁體中文"},
}};

const LanguageInfo& Info(GameLanguage lang) {
    const int i = GameLanguageIndex(lang);
    // A value cast from outside 0 to 13 reads row 0, English, instead of running past the table.
    return kInfo[(i >= 0 && i < kGameLanguageCount) ? i : 0];
}

}  // namespace

std::string_view GameLanguageCode(GameLanguage lang) {
    return Info(lang).code;
}

std::string_view GameLanguageNativeName(GameLanguage lang) {
    return Info(lang).nativeName;
}

std::optional<GameLanguage> ParseGameLanguage(std::string_view code) {
    for (GameLanguage lang : kAllGameLanguages) {
        if (Info(lang).code == code) return lang;
    }
    return std::nullopt;
}

}  // namespace QentGame
