#pragma once
// One text in one language (the share message per language is a list of these).
#include <string>

#include "shell/GameLanguage.h"

namespace QentGame {

struct BriskLanguageStrings {
    GameLanguage language = GameLanguage::EN;
    std::string txt;
};

}  // namespace QentGame
