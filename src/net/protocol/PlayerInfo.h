#pragma once
// The info text of a player: the signed-in flag, a comma and the name ("1,Anna").
#include <optional>
#include <string>
#include <string_view>

namespace QentGame {

struct PlayerInfo {
    int signedIn = 0;
    std::string name;

    // The name is cleaned of separators first.
    static std::string Build(bool signedIn, std::string_view name);
    // Nothing for an empty text, a text without a comma or a flag that is not a whole number. Only the first
    // two fields count; the name is cleaned (a peer that ignores the rules cannot smuggle markup or
    // separators into our texts) and cut to the name length rule.
    static std::optional<PlayerInfo> Parse(std::string_view text);
};

}  // namespace QentGame
