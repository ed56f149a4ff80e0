#pragma once
// Big-number arithmetic for enciphered blocks. Numbers are unsigned big-endian byte strings.
#include <optional>
#include <string>
#include <string_view>

namespace Qent {

// base^exp mod mod, written with exactly mod.size() bytes (left-padded with zeros), the width of
// an enciphered block. nullopt when the modulus is zero. A base above the modulus is reduced first.
// Runs in constant time over the exponent when the modulus is odd (private keys).
std::optional<std::string> ModPow(std::string_view base, std::string_view exp, std::string_view mod);

// Drops leading zero bytes (zero becomes the empty string).
std::string StripLeadingZeroBytes(std::string_view bytes);

std::string BytesToHex(std::string_view bytes);  // lower case
// Accepts upper and lower case; nullopt on an odd length or a non-hex character.
std::optional<std::string> HexToBytes(std::string_view hex);

}  // namespace Qent
