#pragma once
// Device-to-device datagrams: a six-digit check code, then the message.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QentGame {

class PeerDatagram {
public:
    static constexpr size_t kCheckChars = 6;
    static constexpr size_t kMinBytes = 9;  // check and a three-character code

    // The last six decimal digits of the hash, zero-padded (42 gives "000042").
    static std::string CheckFromHash(uint32_t hash);
    // Check of a message: xxHash32 (seed 0) over the message bytes followed by the salt.
    static std::string CheckCode(std::string_view salt, std::string_view message);
    static std::string Wrap(std::string_view salt, std::string_view message);
    // The message of a received datagram, or nothing when it is too short, too long, not UTF-8 or its check
    // differs.
    static std::optional<std::string> Unwrap(std::string_view salt, std::string_view bytes);
};

}  // namespace QentGame
