/*
 * Checks ModPow, which works on big-endian byte strings, with small sums that can be followed by
 * hand and with an RSA round trip on a key made by OpenSSL. The helpers for hex text and leading
 * zeros are tested at the end.
 */
#include <gtest/gtest.h>

#include <openssl/bn.h>

#include <string>

#include "platform/core/BigInt.h"

using namespace Qent;

namespace {

// Writes the lowest byte last and pads with zeros in front: 497 is 0x01F1, so a width of 2 gives
// 01 F1. Bits beyond the width are dropped.
std::string Bytes(unsigned long v, size_t width) {
    std::string s(width, '\0');
    for (size_t i = 0; i < width; ++i) s[width - 1 - i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// BN_bn2bin writes no leading zeros, so the string is as short as the value allows, and zero
// becomes an empty string.
std::string BnBytes(const BIGNUM* b) {
    std::string s(BN_num_bytes(b), '\0');
    BN_bn2bin(b, reinterpret_cast<unsigned char*>(s.data()));
    return s;
}

TEST(BigInt, SmallCases) {
    struct Case {
        unsigned long base, exp, mod, want;
    } cases[] = {
        {4, 13, 497, 445}, {2, 10, 1000, 24},    {500, 1, 497, 3},  // base above the modulus
        {7, 0, 13, 1},     {3, 5, 16, 3},        {5, 3, 1, 0},      // even modulus, modulus one
        {0, 5, 7, 0},      {65, 17, 3233, 2790}, {2790, 2753, 3233, 65},
    };
    for (const auto& c : cases) {
        const auto r = ModPow(Bytes(c.base, 2), Bytes(c.exp, 2), Bytes(c.mod, 2));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, Bytes(c.want, 2)) << c.base << "^" << c.exp << " mod " << c.mod;
    }
    // The result always has the width of the modulus as given, leading zeros included.
    EXPECT_EQ(ModPow("\x02", "\x03", std::string("\x00\x00\x64", 3))->size(), 3u);
    // Zero to the power zero counts as 1.
    EXPECT_EQ(*ModPow("", "", "\x07"), "\x01");  // empty strings read as zero
}

TEST(BigInt, ZeroModulusIsRefused) {
    EXPECT_FALSE(ModPow("\x02", "\x03", "").has_value());
    // A modulus of zero bytes is refused for its value, whatever its length.
    EXPECT_FALSE(ModPow("\x02", "\x03", std::string(4, '\0')).has_value());
}

TEST(BigInt, RsaRoundTripWithGeneratedKey) {
    BN_CTX* ctx = BN_CTX_new();
    BIGNUM *p = BN_new(), *q = BN_new(), *n = BN_new(), *phi = BN_new(), *e = BN_new(), *d = BN_new();
    BIGNUM *p1 = BN_new(), *q1 = BN_new();
    ASSERT_TRUE(BN_generate_prime_ex(p, 512, 0, nullptr, nullptr, nullptr));
    ASSERT_TRUE(BN_generate_prime_ex(q, 512, 0, nullptr, nullptr, nullptr));
    BN_mul(n, p, q, ctx);
    BN_sub(p1, p, BN_value_one());
    BN_sub(q1, q, BN_value_one());
    BN_mul(phi, p1, q1, ctx);
    BN_set_word(e, 65537);
    // The inverse exists only if e shares no factor with phi; otherwise OpenSSL returns null and
    // there is no private key to test.
    ASSERT_NE(BN_mod_inverse(d, e, phi, ctx), nullptr);
    const std::string mod = BnBytes(n), pub = BnBytes(e), priv = BnBytes(d);
    std::string message(mod.size(), '\0');
    // Byte 0 stays zero while the modulus starts with a nonzero byte, so the message is below the
    // modulus. A larger one would come back reduced. It also shows that a leading zero survives
    // the round trip.
    for (size_t i = 1; i < message.size(); ++i) message[i] = static_cast<char>(i * 37 + 11);
    const auto cipher = ModPow(message, pub, mod);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_NE(*cipher, message);
    const auto plain = ModPow(*cipher, priv, mod);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, message);
    // Fermat: a^(p-1) = 1 mod p for the prime p.
    EXPECT_EQ(StripLeadingZeroBytes(*ModPow("\x05", BnBytes(p1), BnBytes(p))), "\x01");
    for (BIGNUM* b : {p, q, n, phi, e, d, p1, q1}) BN_free(b);
    BN_CTX_free(ctx);
}

TEST(BigInt, HexHelpers) {
    EXPECT_EQ(BytesToHex(std::string("\x00\xAB\x10\xff", 4)), "00ab10ff");
    EXPECT_EQ(*HexToBytes("00AB10ff"), std::string("\x00\xAB\x10\xff", 4));
    // Odd lengths, letters beyond f and a space are refused.
    for (const char* bad : {"0", "zz", "0g", "abc", " 0"}) EXPECT_FALSE(HexToBytes(bad).has_value()) << bad;
    // Just the zeros in front go; the one at the end is part of the value.
    EXPECT_EQ(StripLeadingZeroBytes(std::string("\x00\x00\x01\x00", 4)), std::string("\x01\x00", 2));
}

}  // namespace
