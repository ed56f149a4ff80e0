/*
 * Checks the lowest layer of the wire format: which bytes are accepted as a datagram, how a
 * message splits into code and body, and how numbers are read from and written as text. The tests
 * share no state. Table rows are checked with EXPECT, so a failing row is reported with its input
 * and the later rows still run.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/protocol/Datagram.h"
#include "net/protocol/WireText.h"

using namespace QentGame;

namespace {

// Characters are counted as UTF-8, so three two-byte letters make a six-byte code. A message with
// fewer than three characters splits like a bare "000" and its text is dropped: "12" gives code
// "000" and an empty body.
TEST(Framing, CodeIsThreeCharactersNotThreeBytes) {
    struct Case {
        std::string message, code, body;
    } cases[] = {
        {"000", "000", ""},
        {"0031,Anna", "003", "1,Anna"},
        {"-10", "-10", ""},
        {"12", "000", ""},  // shorter than a code
        {"", "000", ""},
        {"\xC3\xA4\xC3\xB6\xC3\xBCx", "\xC3\xA4\xC3\xB6\xC3\xBC", "x"},
        {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", ""},
        {"\xE2\x82\xAC\xE2\x82\xAC", "000", ""},  // six bytes, two characters
    };
    for (const auto& c : cases) {
        const auto split = Datagram::SplitCode(c.message);
        EXPECT_EQ(split.code, c.code) << c.message;
        EXPECT_EQ(split.body, c.body) << c.message;
    }
}

// The limit of 1024 bytes is inclusive. The last input is short enough but ends in a lone
// continuation byte, so size alone does not decide.
TEST(Framing, ReadRefusesLongOrInvalidBytes) {
    EXPECT_TRUE(Datagram::Read(std::string(1024, 'a')));
    EXPECT_FALSE(Datagram::Read(std::string(1025, 'a')));
    EXPECT_FALSE(Datagram::Read("00\x80"));
}

// ED A0 80 would decode to U+D800 and F4 90 80 80 to U+110000, neither of which is a character.
// The NUL row passes its length, because a plain literal would end at the "a".
TEST(Framing, Utf8ValidationIsStrict) {
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
    } cases[] = {
        {"ascii", "hello", true},
        {"two-byte", "\xC3\xA4", true},
        {"three-byte", "\xE2\x82\xAC", true},
        {"four-byte", "\xF0\x9F\x98\x80", true},
        {"lone continuation", "\x80", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut short", "\xE2\x82", false},
        {"bad continuation", "\xE2\x28\xA1", false},
        {"nul is text", std::string("a\0b", 3), true},
    };
    for (const auto& c : cases) EXPECT_EQ(WireText::IsValidUtf8(c.bytes), c.valid) << c.what;
}

TEST(Framing, WholeNumbersAreCheckedStrictly) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    } cases[] = {
        {"0", true, 0},           {"12128", true, 12128}, {"-5", true, -5},
        {"", false, 0},           {"-", false, 0},        {"007", false, 0},
        {"-0", false, 0},         {"1e3", false, 0},      {" 1", false, 0},
        {"1 ", false, 0},         {"+1", false, 0},       {"99999999999999999999", false, 0},
        {"2147483648", false, 0}, {"0x10", false, 0},
    };
    for (const auto& c : cases) {
        // 2147483648 is one above the upper bound given here, and the twenty-digit row does not
        // even fit int64_t, so it must be refused and not wrapped.
        const auto v = WireText::ParseWhole(c.text, -1000000, 2147483647);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        // A row with the wrong outcome is already reported above; this guard keeps an empty
        // optional from being dereferenced.
        if (v && c.ok) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
}

// 1e39 is well formed but exceeds the largest float, about 3.4e38, so it is refused and not read
// as infinity.
TEST(Framing, RealsUseDotAndStayFinite) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    } cases[] = {
        {"3.5", true, 3.5f}, {"-1.25", true, -1.25f}, {"1E-05", true, 1e-5f}, {"100", true, 100.f},
        {".5", true, 0.5f},  {"3,5", false, 0},       {"inf", false, 0},      {"nan", false, 0},
        {"1e39", false, 0},  {"", false, 0},          {"-", false, 0},        {"1e", false, 0},
        {"0x1p3", false, 0}, {"1.2.3", false, 0},
    };
    for (const auto& c : cases) {
        const auto v = WireText::ParseReal(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        if (v && c.ok) {
            EXPECT_FLOAT_EQ(*v, c.value) << c.text;
        }
    }
}

TEST(Framing, RealFormsMatchTheGame) {
    EXPECT_EQ(WireText::FormatF5(3.5f), "3.50000");
    EXPECT_EQ(WireText::FormatF5(0.f), "0.00000");
    EXPECT_EQ(WireText::FormatF5(-2.25f), "-2.25000");
    // The general form keeps seven significant digits: 1234567 still fits, while 12345678 is
    // rounded to 1.234568E+07. Negative zero loses its sign.
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0.05f, "0.05"},
                 {1e-5f, "1E-05"},
                 {100.f, "100"},
                 {3.5f, "3.5"},
                 {-0.f, "0"},
                 {1234567.f, "1234567"},
                 {12345678.f, "1.234568E+07"},
                 {0.1f, "0.1"}};
    for (const auto& c : cases) EXPECT_EQ(WireText::FormatGeneral(c.value), c.text);
}

}  // namespace
