#pragma once
// Player names on the wire: separators never travel inside a name, and a received name is kept short.
#include <string>
#include <string_view>

namespace QentGame {

class NameText {
public:
    static constexpr size_t kMaxChars = 15;

    // Every ",", "<", ">", "#", "&", "|", tab, line feed and carriage return becomes a blank.
    static std::string CleanName(std::string_view name);
    // A name longer than kMaxChars characters becomes its first kMaxChars characters followed by "..";
    // a multi-byte character is never split.
    static std::string ShortenName(std::string_view name);
    // The name shown for a peer: "#Guest 03" (at least two digits of `index`) while the name is empty or the
    // placeholder "#", the name itself for a signed-in player, else "#" and the name.
    static std::string DisplayName(std::string_view name, int signedIn, int index);
};

}  // namespace QentGame
