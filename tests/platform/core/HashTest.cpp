/*
 * Checks two hash functions against fixed expected outputs: XxHash32 as a 32-bit number with 0 as
 * its second argument, Md5Hex as lowercase hex text. The 80-character MD5 input exceeds one
 * 64-byte block, so it exercises processing across blocks.
 */
#include <gtest/gtest.h>

#include "platform/core/Hash.h"

namespace {

TEST(Hash, XxHash32KnownValues) {
    EXPECT_EQ(Qent::XxHash32("", 0), 0x02CC5D05u);
    EXPECT_EQ(Qent::XxHash32("abc", 0), 0x32D153FFu);
}

TEST(Hash, Md5Vectors) {
    struct Case { const char* in; const char* hex; } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(Qent::Md5Hex(c.in), c.hex) << c.in;
}

}  // namespace
