/*
 * Writes and reads a figure's state as five fields in a fixed order, with yaw between x and z.
 * Both methods and the member order must change together, because the result is filled by
 * position.
 */
#include "net/protocol/PlayerState.h"

#include <limits>

#include "net/protocol/WireText.h"

namespace QentGame {

std::string PlayerState::Body() const {
    return WireText::FormatGeneral(x) + "_" + WireText::FormatGeneral(yaw) + "_" +
           WireText::FormatGeneral(z) + "_" + std::to_string(sequence) + "_" +
           WireText::FormatGeneral(clock) + "_";
}

std::optional<PlayerState> PlayerState::Parse(std::string_view body) {
    const auto fields = WireText::Split(body, '_');
    // This is a minimum, so whatever follows the fifth field, such as the empty piece after the
    // closing "_", is ignored.
    if (fields.size() < 5) return std::nullopt;
    const auto x = WireText::ParseReal(fields[0]);
    const auto yaw = WireText::ParseReal(fields[1]);
    const auto z = WireText::ParseReal(fields[2]);
    const auto sequence = WireText::ParseWhole(fields[3], 0, std::numeric_limits<int32_t>::max());
    const auto clock = WireText::ParseReal(fields[4]);
    if (!x || !yaw || !z || !sequence || !clock) return std::nullopt;
    return PlayerState{*x, *yaw, *z, static_cast<int32_t>(*sequence), *clock};
}

}  // namespace QentGame
