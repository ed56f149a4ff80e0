/*
 * Hashes a view's raw bytes through xxHash and OpenSSL, keeping no state between calls.
 */
#include "platform/core/Hash.h"

#include <openssl/evp.h>
#include <xxhash.h>

namespace Qent {

uint32_t XxHash32(std::string_view data, uint32_t seed) { return XXH32(data.data(), data.size(), seed); }

std::string Md5Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), digest, &len, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        // The high half of the byte goes first, so 0xAF becomes "af" and leading zeros are kept.
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

}  // namespace Qent
