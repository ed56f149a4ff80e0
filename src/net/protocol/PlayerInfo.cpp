/*
 * Builds and reads the info text, cleaning the name in both directions so that neither side
 * depends on the other having done it.
 */
#include "net/protocol/PlayerInfo.h"

#include <limits>

#include "net/protocol/NameText.h"
#include "net/protocol/WireText.h"

namespace QentGame {

std::string PlayerInfo::Build(bool signedIn, std::string_view name) {
    return std::string(signedIn ? "1," : "0,") + NameText::CleanName(name);
}

std::optional<PlayerInfo> PlayerInfo::Parse(std::string_view text) {
    const size_t comma = text.find(',');
    if (text.empty() || comma == std::string_view::npos) return std::nullopt;
    // The whole int range is accepted, so the flag may be other than 0 or 1; NameText::DisplayName
    // treats only 1 as signed in.
    const auto flag = WireText::ParseWhole(text.substr(0, comma), std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max());
    if (!flag) return std::nullopt;
    std::string_view name = text.substr(comma + 1);
    name = name.substr(0, name.find(','));
    return PlayerInfo{static_cast<int>(*flag), NameText::ShortenName(NameText::CleanName(name))};
}

}  // namespace QentGame
