/*
 * Tests UTF-8 validation, decoding, encoding, character-based slicing and case mapping. Validation
 * and decoding are strict and reject any broken sequence, whereas length, slicing and case mapping
 * accept broken bytes and carry on. The sequence tests pass their input through ExactBuffer so
 * that reading too far can be detected. Expected values are written as raw bytes or code points,
 * and loops add round trips over much of the code range and each small start and count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/core/Utf8.h"

using namespace Qent;

namespace {

// Copies the bytes into a heap block of exactly their length, so a read past the end is a
// sanitizer error rather than a lucky terminator.
struct ExactBuffer {
    // An empty input still allocates one byte, but size stays 0, so view() exposes none of it.
    explicit ExactBuffer(std::string_view bytes)
        : size(bytes.size()), data(new char[bytes.size() ? bytes.size() : 1]) {
        std::memcpy(data.get(), bytes.data(), bytes.size());
    }
    // The view points into data and is valid only while this object lives.
    std::string_view view() const { return {data.get(), size}; }
    size_t size;
    std::unique_ptr<char[]> data;
};

TEST(Utf8, ValidSequences) {
    // Most rows sit at the limits of a sequence length, such as 0x7FF with two bytes and 0x800
    // with three, or on either side of the surrogate range, 0xD7FF and 0xE000. As an example, C3
    // A9 carries the bits 3 and 0x29: 3 * 64 + 41 = 233, which is 0xE9.
    struct Case {
        const char* bytes;
        char32_t cp;
    } cases[] = {
        {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},
        {"\xC3\xA9", 0xE9},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},
        {"\xE2\x82\xAC", 0x20AC},
        {"\xED\x9F\xBF", 0xD7FF},
        {"\xEE\x80\x80", 0xE000},
        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF0\x9D\x84\x9E", 0x1D11E},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const auto& c : cases) {
        const ExactBuffer buf(c.bytes);
        ASSERT_TRUE(IsValidUtf8(buf.view())) << c.bytes;
        const auto decoded = DecodeUtf8(buf.view());
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, std::u32string(1, c.cp));
        EXPECT_EQ(EncodeUtf8(c.cp), c.bytes);
        EXPECT_EQ(Utf8Length(buf.view()), 1u);
    }
    EXPECT_TRUE(IsValidUtf8(""));
    // Empty input decodes successfully to an empty text; only broken input gives an optional
    // without a value.
    EXPECT_EQ(DecodeUtf8("")->size(), 0u);
}

TEST(Utf8, RejectsBrokenSequencesWithoutReadingPastTheEnd) {
    // An overlong form spends more bytes than the value needs: C1 BF would decode to 0x7F, which
    // fits in one byte. In the last row the third byte starts a new character where a continuation
    // byte is due.
    const char* cases[] = {
        "\xC0\x80",
        "\xC1\xBF",  // overlong two-byte
        "\xE0\x80\x80",
        "\xE0\x9F\xBF",  // overlong three-byte
        "\xF0\x80\x80\x80",
        "\xF0\x8F\xBF\xBF",  // overlong four-byte
        "\xED\xA0\x80",
        "\xED\xBF\xBF",  // surrogates
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "\xFF",
        "\xFE",  // beyond U+10FFFF
        "\x80",
        "\xBF",  // lone continuation
        "\xC3",
        "\xE2\x82",
        "\xF0\x9D\x84",
        "a\xC3",
        "ab\xF0\x9D",  // truncated at the very end
        "\xC3\x41",
        "\xE2\x41\xAC",
        "\xF0\x9D\x41\x9E",
        "\xE2\x82\xC3\xA9",  // bad continuation
    };
    for (const char* c : cases) {
        const ExactBuffer buf(c);
        EXPECT_FALSE(IsValidUtf8(buf.view())) << testing::PrintToString(c);
        EXPECT_FALSE(DecodeUtf8(buf.view()).has_value());
        // The forgiving functions still work and count each stray byte once at most.
        EXPECT_LE(Utf8Length(buf.view()), buf.size);
        EXPECT_GE(Utf8Length(buf.view()), 1u);
        // Slicing from 0 without a count has to return broken bytes too, none dropped or replaced.
        EXPECT_EQ(Utf8Substr(buf.view(), 0).size(), buf.size);
        // The same bytes are mapped twice, once ending at the end of the heap block and once
        // followed by the terminator of a std::string; the size must not depend on what follows.
        EXPECT_EQ(ToUpperInvariant(buf.view()).size(), ToUpperInvariant(std::string(c)).size());
    }
}

TEST(Utf8, EncodeReplacesImpossibleCodePointsAndRoundTrips) {
    // Both ends of the surrogate range and the first value past 0x10FFFF come out as U+FFFD, the
    // replacement character, whose bytes are EF BF BD.
    EXPECT_EQ(EncodeUtf8(char32_t(0xD800)), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(char32_t(0xDFFF)), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(char32_t(0x110000)), "\xEF\xBF\xBD");
    // Every code point below 0x1000 is tried, then every thirteenth, which keeps the loop short
    // while still reaching the three-byte and four-byte forms.
    for (char32_t cp = 0; cp <= 0x10FFFF; cp += (cp < 0x1000 ? 1 : 13)) {
        // Surrogates encode to the replacement character, so they cannot come back as themselves.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const std::string s = EncodeUtf8(cp);
        const auto back = DecodeUtf8(s);
        ASSERT_TRUE(back.has_value()) << std::hex << static_cast<unsigned>(cp);
        ASSERT_EQ(back->size(), 1u);
        ASSERT_EQ((*back)[0], cp);
    }
    const std::u32string text = U"a\u00e9\u20ac\U0001D11E";
    EXPECT_EQ(*DecodeUtf8(EncodeUtf8(text)), text);
}

TEST(Utf8, SubstringNeverSplitsACharacter) {
    // Five characters in 1 + 2 + 1 + 3 + 4 = 11 bytes. The literal is split before the b because a
    // hex escape takes in every hex digit that follows, and b is one.
    const std::string s =
        "a\xC3\xA9"
        "b\xE2\x82\xAC\xF0\x9D\x84\x9E";  // a é b € 𝄞
    EXPECT_EQ(Utf8Length(s), 5u);
    // Start and count are in characters: skipping one and taking two gives the bytes C3 A9 62.
    EXPECT_EQ(Utf8Substr(s, 1, 2),
              "\xC3\xA9"
              "b");
    EXPECT_EQ(Utf8Substr(s, 4), "\xF0\x9D\x84\x9E");
    // A count past the end is cut to what is left, and a start past the end, as in the next check,
    // gives an empty string.
    EXPECT_EQ(Utf8Substr(s, 3, 100), "\xE2\x82\xAC\xF0\x9D\x84\x9E");
    EXPECT_EQ(Utf8Substr(s, 10), "");
    EXPECT_EQ(Utf8Substr(s, 2, 0), "");
    // Utf8Offset turns a character index into a byte index: the first two characters take 1 + 2
    // bytes.
    EXPECT_EQ(Utf8Offset(s, 2), 3u);
    for (size_t start = 0; start <= 6; ++start)
        for (size_t count = 0; count <= 6; ++count) {
            const std::string sub = Utf8Substr(s, start, count);
            EXPECT_TRUE(IsValidUtf8(sub)) << start << "," << count;
            // The test for start below 5 keeps the unsigned subtraction from wrapping when start
            // is 6.
            EXPECT_EQ(Utf8Length(sub), std::min(count, start < 5 ? 5 - start : 0));
        }
    // Cutting at any character and joining the parts must restore the text, including the cuts at
    // 0 and 5 where one part is empty.
    for (size_t k = 0; k <= 5; ++k) EXPECT_EQ(Utf8Substr(s, 0, k) + Utf8Substr(s, k), s);
    // A name cut to 15 characters keeps whole Cyrillic letters.
    const std::string name =
        "\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0\xD0\x90\xD0\xBD"
        "\xD0\xBD\xD0\xB0\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0";  // 16 letters
    EXPECT_EQ(Utf8Length(Utf8Substr(name, 0, 15)), 15u);
    // Each letter takes two bytes, so 15 letters are 30 bytes; a cut at 15 bytes would have split
    // the eighth letter.
    EXPECT_EQ(Utf8Substr(name, 0, 15).size(), 30u);
}

TEST(Utf8, InvariantCaseRoundTrips) {
    // Each row must map both ways, so it holds only letters whose capital leads back to them. A
    // fixed distance between cases is not enough: U+00FF pairs with U+0178, and the division sign
    // U+00F7 sits among the lowercase letters but has to stay unchanged.
    struct Case {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"abcxyz 09!", "ABCXYZ 09!"},
        {"\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5\u00e6\u00e7\u00e8\u00e9\u00ea\u00eb\u00ec\u00ed\u00ee\u00ef"
         "\u00f0\u00f1"
         "\u00f2\u00f3\u00f4\u00f5\u00f6\u00f8\u00f9\u00fa\u00fb\u00fc\u00fd\u00fe\u00ff \u00f7",
         "\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6\u00c7\u00c8\u00c9\u00ca\u00cb\u00cc\u00cd\u00ce\u00cf"
         "\u00d0\u00d1"
         "\u00d2\u00d3\u00d4\u00d5\u00d6\u00d8\u00d9\u00da\u00db\u00dc\u00dd\u00de\u0178 \u00f7"},
        {"\u0101\u0103\u0105\u0107\u010d\u010f\u0111\u0113\u011b\u011f\u0123\u0129\u012f\u0133\u0137\u013a"
         "\u013c\u013e"
         "\u0140\u0142\u0144\u0146\u0148\u014b\u014d\u0151\u0153\u0155\u0159\u015b\u015f\u0161\u0163\u0165"
         "\u0167\u016f"
         "\u0171\u0173\u0175\u0177\u017a\u017c\u017e",
         "\u0100\u0102\u0104\u0106\u010c\u010e\u0110\u0112\u011a\u011e\u0122\u0128\u012e\u0132\u0136\u0139"
         "\u013b\u013d"
         "\u013f\u0141\u0143\u0145\u0147\u014a\u014c\u0150\u0152\u0154\u0158\u015a\u015e\u0160\u0162\u0164"
         "\u0166\u016e"
         "\u0170\u0172\u0174\u0176\u0179\u017b\u017d"},
        {"\u03b1\u03b2\u03b3\u03b4\u03b5\u03b6\u03b7\u03b8\u03b9\u03ba\u03bb\u03bc\u03bd\u03be\u03bf\u03c0"
         "\u03c1\u03c3"
         "\u03c4\u03c5\u03c6\u03c7\u03c8\u03c9\u03ac\u03ad\u03ae\u03af\u03cc\u03cd\u03ce\u03ca\u03cb",
         "\u0391\u0392\u0393\u0394\u0395\u0396\u0397\u0398\u0399\u039a\u039b\u039c\u039d\u039e\u039f\u03a0"
         "\u03a1\u03a3"
         "\u03a4\u03a5\u03a6\u03a7\u03a8\u03a9\u0386\u0388\u0389\u038a\u038c\u038e\u038f\u03aa\u03ab"},
        {"\u0430\u0431\u0432\u0433\u0434\u0435\u0451\u0436\u0437\u0438\u0439\u043a\u043b\u043c\u043d\u043e"
         "\u043f\u0440"
         "\u0441\u0442\u0443\u0444\u0445\u0446\u0447\u0448\u0449\u044a\u044b\u044c\u044d\u044e\u044f",
         "\u0410\u0411\u0412\u0413\u0414\u0415\u0401\u0416\u0417\u0418\u0419\u041a\u041b\u041c\u041d\u041e"
         "\u041f\u0420"
         "\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429\u042a\u042b\u042c\u042d\u042e\u042f"},
        {"\u0452\u0453\u0454\u0455\u0456\u0457\u0458\u0459\u045a\u045b\u045c\u045e\u045f\u0491\u04d1\u04cf"
         "\u04c2\u0463",
         "\u0402\u0403\u0404\u0405\u0406\u0407\u0408\u0409\u040a\u040b\u040c\u040e\u040f\u0490\u04d0\u04c0"
         "\u04c1\u0462"},
        {"\u1ea1\u1ec7\u1ef9", "\u1ea0\u1ec6\u1ef8"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUpperInvariant(c.lower), c.upper);
        EXPECT_EQ(ToLowerInvariant(c.upper), c.lower);
    }
}

TEST(Utf8, OneWayCaseMappings) {
    // In these rows upper and lower are both taken from in, and at least for some letters there is
    // no way back: final sigma becomes U+03A3, whose lowercase is the ordinary sigma U+03C3. The
    // dotted and dotless i map to plain ASCII letters in one direction only. The literals with
    // broken bytes are split so that the b is not read as part of the hex escape.
    struct Case {
        const char* in;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"\u00df", "\u00df", "\u00df"},  // sharp s has no single-letter capital
        {"\u03c2", "\u03a3", "\u03c2"},  // final sigma
        {"\u0131", "I", "\u0131"},       // dotless i
        {"\u0130", "\u0130", "i"},       // dotted capital I
        {"\u017f", "S", "\u017f"},       // long s
        {"\u00b5", "\u039c", "\u00b5"},  // micro sign
        {"\u1e9e", "\u1e9e", "\u00df"},  // capital sharp s
        {"\u65e5\u672c \xF0\x9F\x98\x80", "\u65e5\u672c \xF0\x9F\x98\x80", "\u65e5\u672c \xF0\x9F\x98\x80"},
        {"a\xFF"
         "b\xC3",
         "A\xFF"
         "B\xC3",
         "a\xFF"
         "b\xC3"},  // broken bytes pass through
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUpperInvariant(c.in), c.upper) << c.in;
        EXPECT_EQ(ToLowerInvariant(c.in), c.lower) << c.in;
    }
}

}  // namespace
