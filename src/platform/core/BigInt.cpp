/*
 * Computes modular powers on big-endian byte strings through OpenSSL's BIGNUM, and converts byte
 * strings to and from hex. ModPow loads its three inputs into owned numbers, so each early return
 * frees them, and writes the result at the modulus's width.
 */
#include "platform/core/BigInt.h"

#include <openssl/bn.h>

#include <memory>

namespace Qent {

namespace {

// BN_clear_free wipes the digits before releasing them, which matters because the exponent may be
// a private key.
struct BnFree {
    void operator()(BIGNUM* b) const { BN_clear_free(b); }
};
struct CtxFree {
    void operator()(BN_CTX* c) const { BN_CTX_free(c); }
};
using Bn = std::unique_ptr<BIGNUM, BnFree>;

Bn FromBytes(std::string_view bytes) {
    return Bn(BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                        nullptr));
}

}  // namespace

std::optional<std::string> ModPow(std::string_view base, std::string_view exp, std::string_view mod) {
    const std::unique_ptr<BN_CTX, CtxFree> ctx(BN_CTX_new());
    Bn b = FromBytes(base), e = FromBytes(exp), m = FromBytes(mod), r(BN_new());
    if (!ctx || !b || !e || !m || !r) return std::nullopt;
    if (BN_is_zero(m.get())) return std::nullopt;
    // OpenSSL's constant-time exponentiation needs an odd modulus, so the flag is set only then.
    if (BN_is_odd(m.get())) BN_set_flags(e.get(), BN_FLG_CONSTTIME);
    if (!BN_nnmod(b.get(), b.get(), m.get(), ctx.get())) return std::nullopt;
    if (!BN_mod_exp(r.get(), b.get(), e.get(), m.get(), ctx.get())) return std::nullopt;
    std::string out(mod.size(), '\0');
    // The result is below the modulus, so it fits in mod.size() bytes and the rest is filled with
    // leading zeros.
    if (BN_bn2binpad(r.get(), reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(out.size())) < 0)
        return std::nullopt;
    return out;
}

std::string StripLeadingZeroBytes(std::string_view bytes) {
    size_t n = 0;
    while (n < bytes.size() && bytes[n] == '\0') ++n;
    return std::string(bytes.substr(n));
}

std::string BytesToHex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::optional<std::string> HexToBytes(std::string_view hex) {
    if (hex.size() % 2) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        // The even length checked above guarantees that hex[i + 1] exists.
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi << 4 | lo));
    }
    return out;
}

}  // namespace Qent
