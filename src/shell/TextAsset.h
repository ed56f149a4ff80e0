#pragma once
// A text shipped with the game (the translation table), registered as a resource by path.
#include <string>

namespace QentGame {

class TextAsset {
public:
    TextAsset() = default;
    TextAsset(std::string name, std::string text) : name(std::move(name)), text(std::move(text)) {}

    std::string name;
    std::string text;
};

}  // namespace QentGame
