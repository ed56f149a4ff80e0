/*
 * Prepares names for sending and for display; cleaning works byte by byte, while shortening counts
 * characters.
 */
#include "net/protocol/NameText.h"

#include "net/protocol/WireText.h"
#include "platform/core/Format.h"

namespace QentGame {

std::string NameText::CleanName(std::string_view name) {
    std::string out(name);
    for (char& ch : out) {
        // The replaced characters are all ASCII, which never occurs inside a multi-byte UTF-8
        // character, so each swap is one byte for one and the length stays the same.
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
    // The dots come on top of the limit: 16 characters become 15 plus two, 17 in all.
    return std::string(name.substr(0, WireText::PrefixBytes(name, kMaxChars))) + "..";
}

std::string NameText::DisplayName(std::string_view name, int signedIn, int index) {
    if (name.empty() || name == "#") return Qent::Format("#Guest {0:D2}", index);
    if (signedIn == 1) return std::string(name);
    return "#" + std::string(name);
}

}  // namespace QentGame
