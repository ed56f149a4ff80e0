/*
 * Checks the functions that turn a seed text into a repeatable value: the hashes, the record
 * check, and the whole-number and float ranges. The early tests hold the hashes to known results
 * and the ranges to their edges, and the last one pins exact outputs, floats down to the bit. The
 * functions are called as statics and no engine is started. The one piece of shared state set here
 * is the record salt in GlobalHelper::run, which must be in place before RecordCheck is called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/core/Hash.h"
#include "shell/GlobalHelper.h"
#include "shell/XxHash32.h"

using namespace QentGame;

TEST(Seeded, HashMatchesThePublishedVectors) {
    const XxHash32 h(0);
    EXPECT_EQ(h.HashText(""), 0x02CC5D05u);
    EXPECT_EQ(h.HashText("abc"), 0x32D153FFu);
    // Equal to the result of the hasher built with 0 above, so the helper has to hash with that
    // same seed.
    EXPECT_EQ(GlobalHelper::HashText("abc"), 0x32D153FFu);
    EXPECT_EQ(GlobalHelper::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(GlobalHelper::Md5Hex("qent.classic1,1,0,"), Qent::Md5Hex("qent.classic1,1,0,"));
}

TEST(Seeded, RecordCheckIsTheFirstThreeDigitsOfTheSaltedHash) {
    GlobalHelper::run.recordSalt = "Vq3#kZ8";
    for (const char* text : {"1,1,0,", "12,30,4,", "-1,100,7,"}) {
        // The salt goes after the text, and the hash is written in decimal before it is cut. The
        // hash of abc above is 852579327 in decimal, which would cut to 852.
        const std::string digits = std::to_string(Qent::XxHash32(std::string(text) + "Vq3#kZ8", 0));
        EXPECT_EQ(GlobalHelper::RecordCheck(text), digits.substr(0, 3)) << text;
    }
}

TEST(Seeded, IntRangeEdges) {
    EXPECT_EQ(GlobalHelper::SeededRangeInt("anything", 7, 7, 100000), 7);
    for (const char* seed : {"a", "b", "world: 0, level 1, packId qent.classic ", "", "ü"}) {
        // The ends are given high first, and both of them are allowed results.
        const int v = GlobalHelper::SeededRangeInt(seed, 5, 2, 100000);
        EXPECT_TRUE(v >= 2 && v <= 5) << seed << " -> " << v;
        EXPECT_EQ(v, GlobalHelper::SeededRangeInt(seed, 2, 5, 100000)) << seed;  // order does not matter
    }
    EXPECT_EQ(GlobalHelper::SeededRangeInt("x", 3, 9, 0), 3);  // no steps: the low end, no division by zero
}

TEST(Seeded, FloatRangeEdges) {
    EXPECT_EQ(GlobalHelper::SeededRangeFloat("s", 2.5f, 2.5f, 1000), 2.5f);
    // The range is 0.0004 wide, and 0.0004 × 1000 is 0.4 of a step, so there is nothing to choose
    // from and the low end comes back.
    EXPECT_EQ(GlobalHelper::SeededRangeFloat("s", 1.0f, 1.0004f, 1000), 1.0f);  // steps × d below 1
    for (const char* seed : {"a", "b", "c", "d"}) {
        const float v = GlobalHelper::SeededRangeFloat(seed, 3.0f, -1.0f, 1000);
        // Unlike the whole-number range, the high end is excluded here. The ends are again given
        // high first.
        EXPECT_TRUE(v >= -1.0f && v < 3.0f) << seed << " -> " << v;
    }
}

// Two devices with the same seed text must build the same level: these numbers may never change.
TEST(Seeded, GoldenValues) {
    struct IntCase {
        const char* seed;
        int a, b, steps, expected;
    };
    const IntCase ints[] = {
        {"world: 0, level 1, packId qent.classic ", 0, 9, 100000, 1},
        {"world: 3, level 57, packId qent.classic  StickId ", 0, 11, 100000, 11},
        {"a", 5, 2, 100000, 3},
        {"b", -10, 10, 100000, 3},
        {"", 1, 100, 1, 90},
        {"ü", 0, 1000000, 1, 473676},
        {"seed", -2147483, 2147483, 100, 440784},
        {"level 100", 100, 1, 7, 9},
        {"world: 11, level 100, packId qent.extra ", 0, 3, 100000, 2},
        {"中文", 0, 56, 100000, 3},
    };
    for (const auto& c : ints) {
        EXPECT_EQ(GlobalHelper::SeededRangeInt(c.seed, c.a, c.b, c.steps), c.expected)
            << c.seed << " [" << c.a << ", " << c.b << "] / " << c.steps;
    }
    struct FloatCase {
        const char* seed;
        float a, b;
        // Steps per unit of the range, not steps over the whole range. For the grid case, 0.1 × 30
        // gives three steps of 1/30, and the expected 0.0667 is two of them above the low end.
        int steps;
        uint32_t expectedBits;
    };
    const FloatCase floats[] = {
        {"world: 0, level 1, packId qent.classic  Scale X", 1.0f, 2.0f, 100000, 0x3FF3B2ABu},  // 1.90389001
        {"p", -3.5f, 3.5f, 100000, 0x3F3A25D8u},                                               // 0.72713995
        {"x", 0.0f, 1.0f, 1000, 0x3F039581u},                                                  // 0.513999999
        {"y", 10.0f, -10.0f, 100000, 0xC103EF00u},                                             // -8.24584961
        {"", 0.25f, 0.75f, 100000, 0x3F39D3EEu},                                               // 0.72589004
        {"ü", -1000.0f, 1000.0f, 100000, 0x44173006u},                                         // 604.750366
        {"grid", 0.0f, 0.1f, 30, 0x3D888889u},                                                 // 0.0666666701
    };
    for (const auto& c : floats) {
        const float v = GlobalHelper::SeededRangeFloat(c.seed, c.a, c.b, c.steps);
        uint32_t bits = 0;
        // Compared as bits because a difference in the last place would already make two devices
        // disagree. memcpy is the defined way to read a float's bytes; a pointer cast would break
        // the aliasing rules.
        std::memcpy(&bits, &v, sizeof bits);
        EXPECT_EQ(bits, c.expectedBits)
            << c.seed << " [" << c.a << ", " << c.b << "] / " << c.steps << " -> " << v;
    }
}
