#pragma once
// Digests used by the progress file, the level seeds and the wire format.
#include <cstdint>
#include <string>
#include <string_view>

namespace Qent {

// xxHash32 of the bytes of `data` (UTF-8 for texts).
uint32_t XxHash32(std::string_view data, uint32_t seed = 0);

// MD5 of the bytes of `data`, as 32 lower-case hex digits.
std::string Md5Hex(std::string_view data);

}  // namespace Qent
