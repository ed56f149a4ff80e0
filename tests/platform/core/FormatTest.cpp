/*
 * Runs tables of formatting and parsing cases under the C locale and under German and French ones,
 * where the C library writes a decimal comma, and expects the same text and values each time. The
 * fixture switches the locale before a test body runs and puts it back afterwards, so the calls in
 * the tables are made under the locale being tested. Malformed format strings are checked once,
 * without the fixture.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale>
#include <string>

#include "platform/core/Format.h"

using namespace Qent;

namespace {

// Every table runs under the C locale and under locales whose decimal point is a comma.
class FormatUnderLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // With a null name this just asks for the current locale. The answer is copied because a
        // later setlocale call may overwrite the buffer it points to.
        saved_ = std::setlocale(LC_ALL, nullptr);
        if (std::string(GetParam()) == "C") return;
        if (!std::setlocale(LC_ALL, GetParam()))
            GTEST_SKIP() << "locale " << GetParam() << " is not installed";
        // Switches the C++ global locale as well, so code built on streams is put to the same test
        // as code built on printf.
        std::locale::global(std::locale(GetParam()));
        // Proves that the switch took effect. Without it the tables could pass under a locale that
        // still writes a point. A fatal failure here keeps the test body from running.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 3.5);
        ASSERT_STREQ(buf, "3,5") << "the locale should really switch the C library's decimal point";
    }
    // GoogleTest calls this even when SetUp skipped the test, so a missing locale does not affect
    // the tests that follow.
    void TearDown() override {
        std::setlocale(LC_ALL, saved_.c_str());
        std::locale::global(std::locale::classic());
    }
    std::string saved_;
};

TEST_P(FormatUnderLocale, Placeholders) {
    struct Case {
        // Filled while the table is built inside the test body, after SetUp, so each Format call
        // runs under the chosen locale.
        std::string got;
        // Some rows in steps: "{0:0,,}" divides by a thousand per trailing comma, so 3500000
        // becomes 3.5 and rounds to 4. "{0:0.0E+00}" rounds 9.99 to 10.0, which moves up to
        // 1.0E+01. "{0:F5}" rounds -0.000001 to zero and drops the sign. "{0:X}" prints -1 as its
        // 32-bit pattern.
        const char* want;
    } cases[] = {
        {Format("{0:D2}", 3), "03"},
        {Format("{0:D2}", -3), "-03"},
        {Format("{0:D2}", 123), "123"},
        {Format("{0:D2}-{1:D2}", 3, 7), "03-07"},
        {Format("{0:D2}-{1:D3}", 3, 17), "03-017"},
        {Format("#Guest {0:D2}", 123), "#Guest 123"},
        {Format("{0:F5}", 3.5f), "3.50000"},
        {Format("{0:F5}", 3.5), "3.50000"},
        {Format("{0:F5}", -0.000001), "0.00000"},
        {Format("{0:F10}", 0.5), "0.5000000000"},
        {Format("{0:F10}", 8.75f), "8.7500000000"},
        {Format("{0:F10}", 0.1f), "0.1000000015"},  // the float's own value, not a prettier one
        {Format("{0:F2}", 0.125), "0.13"},          // halves away from zero
        {Format("{0:F0}", 2.5), "3"},
        {Format("{0:F0}", -2.5), "-3"},
        {Format("{0:F2}", 3), "3.00"},
        {Format("{0:00.00}%", 7.5f), "07.50%"},
        {Format("{0:00.00}%", 100.0f), "100.00%"},
        {Format("{0:00.00}%", 90.1f), "90.10%"},
        {Format("{0:00.00}", 99.999f), "100.00"},
        {Format("{0:00.00}", -7.5), "-07.50"},
        {Format("+{0}", 5), "+5"},
        {Format("{0}/5", 3), "3/5"},
        {Format("{1} {0} {1}", "a", "b"), "b a b"},
        {Format("{{{0}}}", 5), "{5}"},
        {Format("{0}", 0.05f), "0.05"},
        {Format("{0}", 1e-05f), "1E-05"},
        {Format("{0}", 0.1), "0.1"},
        {Format("{0}", true), "True"},
        {Format("{0}", std::string("text")), "text"},
        {Format("{0}{1}", 'x', 'y'), "xy"},
        {Format("{0}", -2147483647 - 1), "-2147483648"},
        {Format("{0}", 18446744073709551615ull), "18446744073709551615"},
        {Format("{0:N2}", 1234567.891), "1,234,567.89"},
        {Format("{0:N0}", -1234), "-1,234"},
        {Format("{0:P1}", 0.125), "12.5 %"},
        {Format("{0:X}", 255), "FF"},
        {Format("{0:x4}", 255), "00ff"},
        {Format("{0:X}", -1), "FFFFFFFF"},
        {Format("{0:E2}", 12345.0), "1.23E+004"},
        {Format("{0:G3}", 12345), "1.23E+04"},
        {Format("{0:R}", 0.1f), "0.1"},
        {Format("{0:#,##0.#}", 1234.56), "1,234.6"},
        {Format("{0:0.0;(0.0)}", -2.5), "(2.5)"},
        {Format("{0:0.0;(0.0);zero}", 0), "zero"},
        {Format("{0:#.##}", 0.5), ".5"},
        {Format("{0:.00}", 1.5), "1.50"},
        {Format("{0:0%}", 0.25), "25%"},
        {Format("{0:0.00E+00}", 12345), "1.23E+04"},
        {Format("{0:0.0E+00}", 9.99), "1.0E+01"},
        {Format("{0:0,,}", 3500000), "4"},
        {Format("{0:'#'0}", 7), "#7"},
        {Format("{0:0.0E+0 E}", 1234), "1.2E+3 E"},
        {Format("{0:0\\E+0}", 5), "0E+5"},  // an escaped E is text, not an exponent
        {Format("{0:0\xE2\x80\xB0}", 0.5), "500\xE2\x80\xB0"},
        {Format("{0:'unterminated}", 5), "{0:'unterminated}"},
        {Format("{0,5}|", 42), "   42|"},
        {Format("{0,-5}|", 42), "42   |"},
        {Format("{0,3}|", "\xC3\xA9"), "  \xC3\xA9|"},  // width counts characters, not bytes
        {Format("{0}", std::nan("")), "NaN"},
        {Format("{0:F2}", -INFINITY), "-Infinity"},
        {Format("no placeholders"), "no placeholders"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// A float shows at most seven significant digits: 1234567 fits, while 12345678 becomes
// 1.234568E+07. The exponent form also starts at 1E+07 and at 1E-05, while 9999999 and 0.0001 stay
// plain. Negative zero loses its sign.
TEST_P(FormatUnderLocale, GeneralFormOfFloats) {
    struct Case {
        float v;
        const char* want;
    } cases[] = {
        {0.05f, "0.05"},
        {1e-05f, "1E-05"},
        {100.0f, "100"},
        {3.5f, "3.5"},
        {0.0001f, "0.0001"},
        {1e7f, "1E+07"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {-2.5f, "-2.5"},
        {3.14159274f, "3.141593"},
        {0.1f + 0.2f, "0.3"},
        {90.1f, "90.1"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.5e-10f, "1.5E-10"},
        {123.456f, "123.456"},
        {0.3333333f, "0.3333333"},
        {99.99999f, "99.99999"},
        {999999.94f, "999999.9"},
        {9999999.0f, "9999999"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.v), c.want) << c.v;
    EXPECT_EQ(FormatGeneral(INFINITY), "Infinity");
    // The double sum is slightly above 0.3, but the difference lies beyond the digits the general
    // form shows.
    EXPECT_EQ(FormatGeneral(0.1 + 0.2), "0.3");
    EXPECT_EQ(ToString(2.25f), "2.25");
    EXPECT_EQ(FormatFixed(3.5, 5), "3.50000");
    EXPECT_EQ(FormatFixed(-1.005, 0), "-1");
}

TEST_P(FormatUnderLocale, ParseNumbers) {
    struct IntCase {
        const char* text;
        bool ok;
        // Not used when ok is false. The smallest int is written as -2147483647 - 1 because
        // 2147483648 by itself does not fit an int.
        int value;
    } ints[] = {
        {"42", true, 42},
        {" -7 ", true, -7},
        {"+3", true, 3},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"12a", false, 0},
        {"1.5", false, 0},
        {"0x10", false, 0},
        {"- 1", false, 0},
        {"+-1", false, 0},
        {"1 2", false, 0},
        {"007", true, 7},
    };
    for (const auto& c : ints) {
        // A marker that no row expects: a failed parse must leave the caller's variable as it was,
        // so -99 has to be there afterwards.
        int v = -99;
        EXPECT_EQ(ParseInt(c.text, v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.ok ? c.value : -99) << '"' << c.text << '"';
    }
    struct FloatCase {
        const char* text;
        bool ok;
        // Compared only for accepted texts. Range is treated differently at the two ends: 1e50 is
        // too large for a float and is refused, while 1e-50 is too small and is accepted as 0.
        // "Infinity" is accepted, but the short "inf" is not.
        float value;
    } floats[] = {
        {"3.5", true, 3.5f},
        {"-0.25", true, -0.25f},
        {"1e-05", true, 1e-05f},
        {"1E+07", true, 1e7f},
        {" 2 ", true, 2.0f},
        {".5", true, 0.5f},
        {"5.", true, 5.0f},
        {"+1.5", true, 1.5f},
        {"3,5", false, 0},
        {"abc", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"1e50", false, 0},
        {"1e-50", true, 0.0f},
        {"", false, 0},
        {"1e", false, 0},
        {"0x1p3", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"1.2.3", false, 0},
        {"-Infinity", true, -INFINITY},
        {"Infinity", true, INFINITY},
    };
    for (const auto& c : floats) {
        float v = -99;
        EXPECT_EQ(ParseFloat(c.text, v), c.ok) << '"' << c.text << '"';
        if (c.ok)
            EXPECT_EQ(v, c.value) << '"' << c.text << '"';
        else
            EXPECT_EQ(v, -99) << '"' << c.text << '"';
    }
    // Tested outside the table because NaN is not equal to itself, so the comparison there could
    // never pass.
    float nan = 0;
    EXPECT_TRUE(ParseFloat("NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
    double d = 0;
    EXPECT_TRUE(ParseDouble("0.1", d));
    EXPECT_EQ(d, 0.1);
    // The smallest value has no positive counterpart in 64 bits, so a parser that reads the digits
    // as a positive int64_t and then negates would fail here.
    int64_t big = 0;
    EXPECT_TRUE(ParseInt64("-9223372036854775808", big));
    EXPECT_EQ(big, INT64_MIN);
}

TEST_P(FormatUnderLocale, WrittenFloatsReadBack) {
    for (float v : {0.05f, 3.14159274f, 1e-05f, 123456.7f, -0.001f, 7.5f}) {
        float back = 0;
        ASSERT_TRUE(ParseFloat(FormatGeneral(v), back));
        // Seven digits do not identify every float: 3.14159274 is written as 3.141593. The value
        // read back is therefore close, within a millionth of its size.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-6f);
        ASSERT_TRUE(ParseFloat(Format("{0:R}", v), back));
        // The R form writes enough digits to give back the very same float, so this comparison is
        // exact.
        EXPECT_EQ(back, v);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, FormatUnderLocale, ::testing::Values("C", "de_DE.UTF-8", "fr_FR.UTF-8"),
                         [](const auto& info) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so "de_DE.UTF-8" becomes "de_DE_UTF_8".
                             std::string n = info.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(Format, BadFormatStringsComeBackUnchanged) {
    // The calls below pass a single argument, 3.5, so "{1}" is out of range. The rest have
    // unclosed or stray braces, a missing or malformed index or width, or a format that does not
    // suit a real number.
    const char* bad[] = {"{0",    "{1}",   "}",  "a } b", "{a}",    "{-1}",
                         "{0:D2", "{0,x}", "{}", "{0:Q}", "{0:D2}x"};
    for (const char* f : bad) {
        std::string text = Format(f, 3.5);  // D2 of a real is an error too
        // The whole string comes back, not a half-finished result: in "{0:D2}x" the valid tail
        // does not help.
        EXPECT_EQ(text, f);
        std::string out = "untouched";
        // Held in a variable because the span below just points at it and does not own it.
        const FormatArg arg(3.5);
        EXPECT_FALSE(TryFormat(f, std::span<const FormatArg>(&arg, 1), out)) << f;
        // TryFormat reports the failure by its result and must not leave partial text in the
        // output.
        EXPECT_EQ(out, "untouched");
    }
    EXPECT_EQ(Format("{0}"), "{0}");  // no arguments at all
    // The form is right but the precision is too large, and it is handled like any other bad
    // format.
    EXPECT_EQ(Format("{0:F999}", 1.0), "{0:F999}");
}

}  // namespace
