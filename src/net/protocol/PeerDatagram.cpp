/*
 * Puts a salted check in front of a message and verifies it on receipt. Wrap and Unwrap both get
 * the check from CheckCode, so they agree only when salt and message bytes are the same on both
 * sides.
 */
#include "net/protocol/PeerDatagram.h"

#include "net/protocol/Datagram.h"
#include "platform/core/Hash.h"

namespace QentGame {

std::string PeerDatagram::CheckFromHash(uint32_t hash) {
    std::string out(kCheckChars, '0');
    uint32_t rest = hash % 1000000u;
    // Fills from the right, so unused places keep their '0'; 4294967295 leaves 967295 after the
    // modulo.
    for (size_t i = kCheckChars; i-- > 0;) {
        out[i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    return out;
}

std::string PeerDatagram::CheckCode(std::string_view salt, std::string_view message) {
    std::string text;
    text.reserve(message.size() + salt.size());
    text.append(message).append(salt);
    return CheckFromHash(Qent::XxHash32(text, 0));
}

// Size is not checked here: with six check bytes added, a message over 1018 bytes is refused by
// Unwrap.
std::string PeerDatagram::Wrap(std::string_view salt, std::string_view message) {
    return CheckCode(salt, message) + std::string(message);
}

std::optional<std::string> PeerDatagram::Unwrap(std::string_view salt, std::string_view bytes) {
    // The minimum length must be tested first, since substr throws when its start lies past the
    // end.
    if (bytes.size() < kMinBytes || !Datagram::Acceptable(bytes)) return std::nullopt;
    // The computed check is ASCII, so matching the first six bytes means they are six whole characters.
    const std::string_view message = bytes.substr(kCheckChars);
    if (bytes.substr(0, kCheckChars) != CheckCode(salt, message)) return std::nullopt;
    return std::string(message);
}

}  // namespace QentGame
