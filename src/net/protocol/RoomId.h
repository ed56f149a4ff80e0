#pragma once
// Room ids: the service hands out digits "." digits (like the sample 12.123456); a device sends a typed id
// only when it holds a "." that is not its first character.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QentGame {

class RoomId {
public:
    static constexpr std::string_view kSample = "12.123456";
    static constexpr size_t kMaxBytes = 64;

    static bool IsSendable(std::string_view typed);
    // The form the service issues: a two-digit prefix and a six-digit number, both without leading zeros.
    static std::string Make(uint32_t prefix, uint32_t number);
    // The same id as one number (prefix * 1000000 + number), for tables keyed by id, and back.
    static constexpr size_t kIssuedChars = 9;  // "12.123456"
    static uint32_t MakeNumber(uint32_t prefix, uint32_t number);
    static std::string_view NumberInto(uint32_t id, char (&buffer)[kIssuedChars]);
    // The number of an id in exactly the issued form; nothing for any other text (no such room exists).
    static std::optional<uint32_t> ParseNumber(std::string_view id);
    // The typed id as the service looks it up: surrounding blanks removed.
    static std::string_view Normalise(std::string_view typed);
};

}  // namespace QentGame
