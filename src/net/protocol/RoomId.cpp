/*
 * Makes, formats and reads room ids. The numeric form packs the prefix above six decimal digits,
 * so it converts to the text and back without loss. ParseNumber accepts no blanks, so typed text
 * has to go through Normalise first.
 */
#include "net/protocol/RoomId.h"

namespace QentGame {

// "12." passes and ".12" does not; digits are not checked here.
bool RoomId::IsSendable(std::string_view typed) {
    const size_t dot = typed.find('.');
    return dot != std::string_view::npos && dot != 0;
}

namespace {
constexpr uint32_t kNumberScale = 1000000;
}

std::string RoomId::Make(uint32_t prefix, uint32_t number) {
    char buffer[kIssuedChars];
    return std::string(NumberInto(MakeNumber(prefix, number), buffer));
}

uint32_t RoomId::MakeNumber(uint32_t prefix, uint32_t number) {
    // The modulo keeps the prefix in 10 to 99 and the number in 100000 to 999999, whatever is
    // passed in. Prefix 95 and number 23456 give 15 and 123456, so 15123456; different inputs can
    // give the same id.
    return (10 + prefix % 90) * kNumberScale + (100000 + number % 900000);
}

std::string_view RoomId::NumberInto(uint32_t id, char (&buffer)[kIssuedChars]) {
    uint32_t head = id / kNumberScale;
    uint32_t tail = id % kNumberScale;
    buffer[0] = static_cast<char>('0' + head / 10 % 10);
    buffer[1] = static_cast<char>('0' + head % 10);
    buffer[2] = '.';
    // Writes the six digits from the last place back to the first one after the dot.
    for (int i = 8; i >= 3; --i, tail /= 10) buffer[i] = static_cast<char>('0' + tail % 10);
    return {buffer, kIssuedChars};
}

std::optional<uint32_t> RoomId::ParseNumber(std::string_view id) {
    // The length is tested first so that the fixed positions exist.
    if (id.size() != kIssuedChars || id[2] != '.' || id[0] == '0' || id[3] == '0') return std::nullopt;
    uint32_t head = 0, tail = 0;
    for (size_t i = 0; i < kIssuedChars; ++i) {
        if (i == 2) continue;
        const char ch = id[i];
        if (ch < '0' || ch > '9') return std::nullopt;
        (i < 2 ? head : tail) = (i < 2 ? head : tail) * 10 + static_cast<uint32_t>(ch - '0');
    }
    return head * kNumberScale + tail;
}

// The result points into the given text, which must outlive it; text of blanks alone gives an
// empty view.
std::string_view RoomId::Normalise(std::string_view typed) {
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; };
    while (!typed.empty() && blank(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && blank(typed.back())) typed.remove_suffix(1);
    return typed;
}

}  // namespace QentGame
