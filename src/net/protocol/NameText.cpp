#include "net/protocol/NameText.h"

#include "net/protocol/WireText.h"

namespace QentGame {

std::string NameText::CleanName(std::string_view name) {
    std::string out(name);
    for (char& ch : out) {
        switch (ch) {
            case ',':
            case '<':
            case '>':
            case '#':
            case '&':
            case '|':
            case '\t':
            case '\n':
            case '\r':
                ch = ' ';
                break;
            default:
                break;
        }
    }
    return out;
}

std::string NameText::ShortenName(std::string_view name) {
    if (WireText::CharCount(name) <= kMaxChars) return std::string(name);
    return std::string(name.substr(0, WireText::PrefixBytes(name, kMaxChars))) + "..";
}

}  // namespace QentGame
