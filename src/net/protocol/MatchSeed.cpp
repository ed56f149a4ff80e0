/*
 * Draws and reads seeds over one shared range, so the reader's bounds admit every drawn seed.
 */
#include "net/protocol/MatchSeed.h"

#include "net/protocol/WireText.h"

namespace QentGame {

std::optional<int32_t> MatchSeed::Parse(std::string_view text) {
    const auto value = WireText::ParseWhole(text, 0, kLimit - 1);
    if (!value) return std::nullopt;
    return static_cast<int32_t>(*value);
}

std::string MatchSeed::Draw(std::mt19937_64& rng) {
    // Both ends are included, hence the minus one.
    std::uniform_int_distribution<int32_t> pick(0, kLimit - 1);
    return std::to_string(pick(rng));
}

}  // namespace QentGame
