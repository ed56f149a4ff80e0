#pragma once
// The languages the game ships, in the order of the translation table's columns. The codes are the
// saved preference values and the table header cells, so they never change.
#include <array>
#include <optional>
#include <string_view>

namespace QentGame {

enum class GameLanguage { EN, ZH, PL, DE, FR, ES, JP, KO, RU, PT, IT, SE, GR, ZH_TW };

inline constexpr int kGameLanguageCount = 14;

inline constexpr std::array<GameLanguage, kGameLanguageCount> kAllGameLanguages = {
    GameLanguage::EN, GameLanguage::ZH, GameLanguage::PL, GameLanguage::DE,   GameLanguage::FR,
    GameLanguage::ES, GameLanguage::JP, GameLanguage::KO, GameLanguage::RU,   GameLanguage::PT,
    GameLanguage::IT, GameLanguage::SE, GameLanguage::GR, GameLanguage::ZH_TW};

// "EN", "ZH", ..., "ZH_TW".
std::string_view GameLanguageCode(GameLanguage lang);

// Exact, case-sensitive; anything else is not a language.
std::optional<GameLanguage> ParseGameLanguage(std::string_view code);

// The language's own name, as the language list shows it ("English", "Deutsch", ...).
std::string_view GameLanguageNativeName(GameLanguage lang);

inline constexpr int GameLanguageIndex(GameLanguage lang) {
    return static_cast<int>(lang);
}

}  // namespace QentGame
