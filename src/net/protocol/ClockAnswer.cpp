/*
 * Writes and reads the two-field clock answer, keeping the echo both as received text and as a
 * number.
 */
#include "net/protocol/ClockAnswer.h"

#include "net/protocol/WireText.h"

namespace QentGame {

std::string ClockAnswer::Build(std::string_view echo, float secondsLeft) {
    return std::string(echo) + "," + WireText::FormatF5(secondsLeft);
}

std::optional<ClockAnswer> ClockAnswer::Parse(std::string_view body) {
    const auto fields = WireText::Split(body, ',');
    // An echo that itself holds a comma gives three fields and is refused here.
    if (fields.size() != 2) return std::nullopt;
    const auto echoClock = WireText::ParseReal(fields[0]);
    const auto left = WireText::ParseReal(fields[1]);
    if (!echoClock || !left) return std::nullopt;
    return ClockAnswer{std::string(fields[0]), *echoClock, *left};
}

}  // namespace QentGame
