#pragma once
// The translation table and the fonts the texts use, and the localisation component every scene
// carries. Chinese, Japanese and Korean draw with the CJK face; every other language with the
// default face.
#include "shell/I18N.h"

namespace Qent {
class Transform;
}

namespace QentGame {

inline constexpr const char* kTranslationTablePath = "Qent/Text/Translations";
inline constexpr const char* kDefaultFontPath = "Qent/Fonts/DejaVuSans";
inline constexpr const char* kCjkFontPath = "Qent/Fonts/NotoSansCJK";

// Reads assets/text/translations.tsv into a text resource and registers the two fonts with their face
// files. A missing table is logged; the game then shows its missing-translation texts.
void RegisterLocalisationAssets();

// The table, the per-language fonts and their switch, as every scene sets them.
void ConfigureI18N(I18N& i18n);

// An "I18N" object with the configured component (under parent when given).
I18N* AddI18N(Qent::Transform* parent = nullptr);

}  // namespace QentGame
