/*
 * Turns numbers into text and text into numbers, and fills templates such as "{0,5:F2}". TryFormat
 * cuts the template into placeholders and hands each argument to TryFormatValue, which picks a
 * standard specifier (a letter with optional digits) or a custom pattern. Both paths load the
 * value into a Decimal, round its digits there and only then lay out the text, so one rounding
 * rule serves them. Parsing goes the other way, checking the notation before from_chars converts
 * it. No state is kept between calls.
 */
#include "platform/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace Qent {

namespace {

// Extra digits asked of to_chars beyond the rounding position, so our own half-away-from-zero
// rounding sees the exact value (to_chars rounds ties to even, the game's formats do not).
constexpr int kGuardDigits = 40;
// Keeps digit requests within the fixed buffers below: E99 asks to_chars for 140 digits after the
// point, which with the lead digit and exponent fits the 256 bytes of FromRealSignificant.
constexpr int kMaxPrecision = 99;

// A decimal number: digits d (no leading zeros; empty for zero) and the count of them that stand
// before the decimal point (may be negative or exceed the digit count).
struct Decimal {
    bool negative = false;
    std::string d;
    // 1234.5 is d "12345" with point 4, and 0.00123 is d "123" with point -2.
    int point = 0;

    bool isZero() const { return d.empty(); }
    // Places outside the stored digits read as '0', which supplies the zeros that stripping
    // removed and those between the decimal point and the first digit.
    char at(int i) const { return i >= 0 && i < static_cast<int>(d.size()) ? d[i] : '0'; }

    void StripLeadingZeros() {
        size_t n = 0;
        while (n < d.size() && d[n] == '0') ++n;
        d.erase(0, n);
        // Each dropped zero shifts the first digit one place, so the point moves with it: "00123"
        // with point 1 (0.0123) becomes "123" with point -1.
        point -= static_cast<int>(n);
        if (d.empty()) point = 0;
    }
    void StripTrailingZeros() {
        while (!d.empty() && d.back() == '0') d.pop_back();
        if (d.empty()) point = 0;
    }
    // Keeps `keep` leading digits, rounding half away from zero.
    void RoundTo(int keep) {
        if (keep >= static_cast<int>(d.size())) return;
        // A negative keep means the first digit lies at least two places past the last kept one,
        // so the value rounds to zero: 0.05 at 0 decimals has keep -1.
        if (keep < 0) {
            d.clear(), point = 0;
            return;
        }
        // The first dropped digit alone decides, on the magnitude, so 2.5 becomes 3 and -2.5
        // becomes -3. With keep 0, 0.5 still rounds up to 1 through the insert below.
        const bool up = d[keep] >= '5';
        d.resize(keep);
        if (up) {
            // Carries through nines. For 9.99 at one decimal, "99" turns into "00", a '1' goes in
            // front and point grows to 2, which gives 10.
            int i = keep - 1;
            while (i >= 0 && d[i] == '9') d[i--] = '0';
            if (i >= 0) {
                ++d[i];
            } else {
                d.insert(d.begin(), '1');
                ++point;
            }
        }
        StripTrailingZeros();
        if (d.empty()) point = 0;
    }
    // Digits before the point plus the decimals wanted: 12.345 at 2 decimals keeps 2 + 2 = 4
    // digits and becomes 12.35.
    void RoundToDecimals(int decimals) { RoundTo(point + decimals); }
};

Decimal FromInteger(bool negative, uint64_t magnitude) {
    Decimal r;
    r.negative = negative;
    if (magnitude != 0) {
        r.d = std::to_string(magnitude);
        // The point is taken before the zeros are stripped, so 1200 becomes "12" with point 4 and
        // keeps its size.
        r.point = static_cast<int>(r.d.size());
        r.StripTrailingZeros();
    }
    return r;
}

// "d.ddde+XX" as written by to_chars in scientific form.
Decimal FromScientificText(std::string_view s, bool negative) {
    Decimal r;
    r.negative = negative;
    const size_t e = s.find('e');
    if (e == std::string_view::npos) return r;
    int exp = 0;
    // from_chars refuses a leading plus, so that sign is skipped; a minus is left for it to read.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp);
    for (char c : s.substr(0, e))
        if (c != '.') r.d.push_back(c);
    // Scientific form has one digit before the point, hence the extra one: 1.5e+03 gives "15" with
    // point 4, which is 1500.
    r.point = exp + 1;
    r.StripLeadingZeros();
    r.StripTrailingZeros();
    return r;
}

Decimal FromInt64(int64_t v) {
    // Subtracting from an unsigned zero wraps cleanly, so the lowest int64 yields 2^63, where
    // negating the signed value would overflow.
    const uint64_t mag = v < 0 ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return FromInteger(v < 0, mag);
}

// Exact digits of a finite double, enough of them for rounding at `decimals` after the point.
Decimal FromRealFixed(double v, int decimals) {
    Decimal r;
    r.negative = std::signbit(v);
    // The guard digits show ties and near-ties as they are stored: 0.125 at 2 decimals becomes
    // 0.13, while 2.675, stored slightly below that, becomes 2.67.
    char buf[1024];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed,
                                   std::max(0, decimals) + kGuardDigits);
    std::string_view s(buf, res.ec == std::errc() ? static_cast<size_t>(res.ptr - buf) : 0);
    const size_t dot = s.find('.');
    const std::string_view ip = s.substr(0, dot);
    r.d.assign(ip);
    if (dot != std::string_view::npos) r.d.append(s.substr(dot + 1));
    r.point = static_cast<int>(ip.size());
    r.StripLeadingZeros();
    r.StripTrailingZeros();
    return r;
}

// Exact digits of a finite double, enough for rounding at `significant` digits.
Decimal FromRealSignificant(double v, int significant) {
    // Zero has no significant digits, so it gets the empty form directly, with its sign kept.
    if (v == 0) return Decimal{std::signbit(v), {}, 0};
    char buf[256];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific,
                                   significant + kGuardDigits);
    return FromScientificText(std::string_view(buf, static_cast<size_t>(res.ptr - buf)), std::signbit(v));
}

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

void AppendExponent(std::string& out, int exp, bool alwaysSign, int minDigits, char letter = 'E') {
    out.push_back(letter);
    if (exp < 0)
        out.push_back('-');
    else if (alwaysSign)
        out.push_back('+');
    std::string digits = std::to_string(exp < 0 ? -exp : exp);
    // The padding counts digits without the sign: exponent 5 with minDigits 2 and a forced sign
    // gives "E+05".
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out.append(digits);
}

// Integer digits of a rounded decimal, at least `minDigits` of them (zero-padded).
std::string IntegerDigits(const Decimal& x, int minDigits) {
    std::string s;
    // A point at or below zero adds no digits here, so 0.5 yields "0" when one digit is required
    // and an empty string when none is.
    for (int i = 0; i < x.point; ++i) s.push_back(x.at(i));
    if (static_cast<int>(s.size()) < minDigits) s.insert(0, minDigits - s.size(), '0');
    return s;
}

std::string Group(const std::string& digits) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[i]);
        // A comma follows a digit when the number of digits still to come is a multiple of three:
        // "1234567" gets commas after 1 and 4.
        const int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}

std::string FixedText(Decimal x, int decimals, bool grouping) {
    x.RoundToDecimals(decimals);
    std::string out;
    // Checked after rounding, so -0.001 at 2 decimals prints "0.00" without a minus.
    if (x.negative && !x.isZero()) out.push_back('-');
    const std::string ip = IntegerDigits(x, 1);
    out += grouping ? Group(ip) : ip;
    if (decimals > 0) {
        out.push_back('.');
        // Starts at the first digit after the point; for 0.00123 that is index -2, which at()
        // reads as '0'.
        for (int i = 0; i < decimals; ++i) out.push_back(x.at(x.point + i));
    }
    return out;
}

std::string GeneralText(Decimal x, int precision) {
    x.RoundTo(precision);
    if (x.isZero()) return "0";
    std::string out;
    if (x.negative) out.push_back('-');
    // The power of ten of the first digit chooses the notation. 0.0001 has exp -4 and stays plain,
    // while 0.00001 has -5 and becomes "1E-05". At precision 7, 12345678 rounds to seven digits
    // with exp 7 and becomes "1.234568E+07".
    const int exp = x.point - 1;
    if (exp > -5 && exp < precision) {
        if (x.point <= 0) {
            out += "0.";
            // A point of -3 puts three zeros between "0." and the first stored digit.
            out.append(-x.point, '0');
            out += x.d;
        } else {
            out += IntegerDigits(x, 1);
            if (static_cast<int>(x.d.size()) > x.point) out += "." + x.d.substr(x.point);
        }
    } else {
        out.push_back(x.d[0]);
        if (x.d.size() > 1) out += "." + x.d.substr(1);
        AppendExponent(out, exp, true, 2);
    }
    return out;
}

std::string ScientificText(Decimal x, int decimals, char letter) {
    // One digit stands before the point, so decimals + 1 are kept: 1234.5 with 2 decimals gives
    // "1.23E+003".
    x.RoundTo(decimals + 1);
    std::string out;
    if (x.negative && !x.isZero()) out.push_back('-');
    out.push_back(x.at(0));
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i) out.push_back(x.at(i));
    }
    // Zero has no first digit to take a power from, so its exponent is written as 0.
    AppendExponent(out, x.isZero() ? 0 : x.point - 1, true, 3, letter);
    return out;
}

// Shortest text that reads back as the same value, in general form.
std::string RoundTripText(double v, bool single) {
    if (v == 0) return std::signbit(v) ? "-0" : "0";  // reads back with its sign
    char buf[64];
    // A float has to be converted as a float: the shortest digits of its double value would show
    // the conversion, such as 0.10000000149011612 for 0.1f.
    const auto res = single
                         ? std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<float>(v)),
                                         std::chars_format::scientific)
                         : std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    const Decimal x = FromScientificText(std::string_view(buf, static_cast<size_t>(res.ptr - buf)), v < 0);
    // The shortest forms need at most 9 digits for a float and 17 for a double, so this rounding
    // drops nothing; the limit only sets where exponent form begins.
    return GeneralText(x, single ? 9 : 17);
}

// ---------------------------------------------------------------- custom patterns

struct Number {
    bool isInteger = false;
    Decimal value;    // exact for whole numbers
    double real = 0;  // for reals
};

// Walks a custom pattern with its quoting removed: f(i, c, literal) sees every character, quoted
// text and backslash-escaped characters as literals. For a non-literal, f returns how many of the
// following characters it consumed itself. Returns false for an unterminated quote.
template <class F>
bool ScanPattern(std::string_view p, F f) {
    char quote = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                f(i, c, true);
        } else if (c == '\\') {
            if (i + 1 < p.size()) ++i, f(i, p[i], true);
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else {
            // The loop's own step covers c itself, so f returns only the extra characters it used,
            // such as 3 for "E+00".
            i += f(i, c, false);
        }
    }
    return quote == 0;
}

// Length of an exponent mark ("E+00", "e0", "E-000") starting at i, 0 when there is none.
size_t ExponentLength(std::string_view p, size_t i) {
    if (p[i] != 'E' && p[i] != 'e') return 0;
    size_t j = i + 1;
    if (j < p.size() && (p[j] == '+' || p[j] == '-')) ++j;
    const size_t zeros = j;
    while (j < p.size() && p[j] == '0') ++j;
    // At least one zero is required, so a plain letter E in a pattern is ordinary text. "E+00"
    // gives 4.
    return j > zeros ? j - i : 0;
}

// Splits a custom pattern at unquoted ';'.
std::vector<std::string_view> Sections(std::string_view pat) {
    std::vector<std::string_view> out;
    size_t start = 0;
    ScanPattern(pat, [&](size_t i, char c, bool literal) -> size_t {
        if (!literal && c == ';') {
            out.push_back(pat.substr(start, i - start));
            start = i + 1;
        }
        return 0;
    });
    // The rest after the last ';' is a section too, so a pattern without ';' gives one section and
    // "a;" gives two, the second empty.
    out.push_back(pat.substr(start));
    return out;
}

// What Analyze learns about a section before Render writes it. minInt counts integer placeholders
// from the first '0' on, so "#0##" demands 3 digits; minFrac is the position of the last '0' after
// the point, so "0.0#0#" demands 3 decimals.
struct PatternInfo {
    int intPlaceholders = 0, minInt = 0;
    int fracPlaceholders = 0, minFrac = 0;
    bool hasPoint = false, grouping = false;
    int scale10 = 0;  // powers of ten applied by % and per mille, negative by trailing commas
    bool scientific = false, expAlwaysSign = false;
    int expDigits = 0;
    char expLetter = 'E';
};

bool Analyze(std::string_view sec, PatternInfo& info) {
    bool seenZeroInt = false;
    int pendingCommas = 0;
    const bool closed = ScanPattern(sec, [&](size_t i, char c, bool literal) -> size_t {
        if (literal || info.scientific) return 0;  // only literals follow the exponent
        if (c == '0' || c == '#') {
            // A comma counts as grouping only once another integer placeholder follows it. Commas
            // still pending at the point or at the section's end divide by 1000 each, so "#,##0,,"
            // groups and also scales by 10^-6.
            if (pendingCommas > 0 && !info.hasPoint) info.grouping = true;
            pendingCommas = 0;
            if (!info.hasPoint) {
                ++info.intPlaceholders;
                if (c == '0') seenZeroInt = true;
                if (seenZeroInt) ++info.minInt;
            } else {
                ++info.fracPlaceholders;
                if (c == '0') info.minFrac = info.fracPlaceholders;
            }
        } else if (c == '.') {
            if (!info.hasPoint) {
                info.scale10 -= 3 * pendingCommas;
                pendingCommas = 0;
                info.hasPoint = true;
            }
        } else if (c == ',') {
            // A comma before the first integer placeholder or after the point has no effect.
            if (!info.hasPoint && info.intPlaceholders > 0) ++pendingCommas;
        } else if (c == '%') {
            info.scale10 += 2;
        } else if (sec.substr(i).starts_with("\xE2\x80\xB0")) {  // per mille
            // Only the first byte of the three-byte sign matches; the scan passes over the other
            // two as plain characters, so the scale is added once per sign.
            info.scale10 += 3;
        } else if (const size_t len = ExponentLength(sec, i)) {
            info.scientific = true;
            info.expAlwaysSign = sec[i + 1] == '+';
            // Takes off the letter and any sign, leaving the count of zeros: 2 for "E+00". Only a
            // plus is recorded as a forced sign; a minus in the mark just lets negative exponents
            // show theirs.
            info.expDigits = static_cast<int>(len - 1 - (sec[i + 1] == '+' || sec[i + 1] == '-'));
            info.expLetter = c;
            return len - 1;
        }
        return 0;
    });
    if (!info.hasPoint) info.scale10 -= 3 * pendingCommas;
    return closed;
}

Decimal Scaled(const Number& n, int scale10, int decimals) {
    // Scaling up moves later digits in front of the point, so that many more decimals are read.
    // With "0.0%", 0.1234 needs three decimals to show 12.3%.
    Decimal x = n.isInteger ? n.value : FromRealFixed(n.real, decimals + std::max(0, scale10));
    // Moving the point scales by powers of ten exactly, with no new binary rounding. Zero keeps
    // point 0, as the other helpers expect.
    if (!x.isZero()) x.point += scale10;
    return x;
}

// Emits a section, placing the digits of x (already rounded) into its placeholders.
std::string Render(std::string_view sec, const PatternInfo& info, const Decimal& x, int exp, bool withMinus) {
    std::string ip = IntegerDigits(x, info.minInt);
    if (ip == "0" && info.minInt == 0) ip.clear();
    std::string fp;
    // Takes a digit for each fraction placeholder, then trims trailing zeros down to minFrac: 1.5
    // under "0.0##" keeps only "5".
    for (int i = 0; i < info.fracPlaceholders; ++i) fp.push_back(x.at(x.point + i));
    while (static_cast<int>(fp.size()) > info.minFrac && fp.back() == '0') fp.pop_back();

    std::string out;
    if (withMinus) out.push_back('-');
    const int n = static_cast<int>(ip.size());
    auto emitDigit = [&](int idx) {
        out.push_back(ip[idx]);
        // Groups are counted from the number's last integer digit, so where the comma stood in the
        // pattern does not matter.
        const int fromRight = n - 1 - idx;
        if (info.grouping && fromRight > 0 && fromRight % 3 == 0) out.push_back(',');
    };
    int intSeen = 0, fracSeen = 0;
    bool afterPoint = false, expDone = false;
    ScanPattern(sec, [&](size_t i, char c, bool literal) -> size_t {
        if (literal || expDone) {
            out.push_back(c);
            return 0;
        }
        if (c == '0' || c == '#') {
            if (!afterPoint) {
                // Counts the integer placeholders still to come, which lines the digits up from
                // the right. Literals between placeholders keep their places: 5551234 under
                // "000-0000" gives "555-1234".
                const int fromRight = info.intPlaceholders - 1 - intSeen;
                if (intSeen == 0) {
                    // The first placeholder also takes the digits that exceed the pattern. Under
                    // "#,##0", 1234567 has 7 digits and 3 placeholders to come, so 4 digits go out
                    // here as "1,234," and the rest add "567".
                    for (int k = 0; k < n - fromRight; ++k) emitDigit(k);
                } else if (fromRight < n) {
                    // A placeholder further left than the number's first digit writes nothing:
                    // under "#,##0", the value 5 appears only at the last one.
                    emitDigit(n - 1 - fromRight);
                }
                ++intSeen;
            } else {
                if (fracSeen < static_cast<int>(fp.size())) out.push_back(fp[fracSeen]);
                ++fracSeen;
            }
        } else if (c == '.') {
            if (!afterPoint) {
                if (info.intPlaceholders == 0) out += ip;  // digits need a home even without placeholders
                // The point is dropped along with an empty fraction, so 3 under "0.##" is "3".
                if (!fp.empty()) out.push_back('.');
            }
            afterPoint = true;
        } else if (c == ',') {
            // grouping or scaling, already accounted for
        } else if (const size_t len = info.scientific ? ExponentLength(sec, i) : 0) {
            AppendExponent(out, exp, info.expAlwaysSign, info.expDigits, info.expLetter);
            // Whatever follows the exponent is copied as it stands, matching Analyze, which stops
            // reading placeholders there.
            expDone = true;
            return len - 1;
        } else {
            out.push_back(c);
        }
        return 0;
    });
    return out;
}

bool FormatCustom(const Number& num, std::string_view pattern, std::string& out) {
    const auto sections = Sections(pattern);
    if (sections.size() > 3) return false;
    const bool negative = num.isInteger ? num.value.negative && !num.value.isZero() : num.real < 0;
    const bool zero = num.isInteger ? num.value.isZero() : num.real == 0;
    size_t pick = 0;
    // An empty section falls back to the first one. Under "0.0;(0.0);-", -1.25 gives "(1.3)" and
    // zero gives "-". The choice is made before rounding, so 0.001 under "0.0;;none" still uses
    // the first section and shows "0.0".
    if (negative && sections.size() >= 2 && !sections[1].empty()) pick = 1;
    if (zero && sections.size() >= 3 && !sections[2].empty()) pick = 2;
    const std::string_view sec = sections[pick];
    PatternInfo info;
    if (!Analyze(sec, info)) return false;

    Decimal x;
    int exp = 0;
    if (info.scientific) {
        // The mantissa gets as many integer digits as the pattern has placeholders. For 12345
        // under "00.0E+0", lead is 2, three digits remain, exp is 5 - 2 = 3 and the text is
        // "12.3E+3".
        const int lead = std::max(1, info.intPlaceholders);
        x = num.isInteger ? num.value : FromRealSignificant(num.real, lead + info.fracPlaceholders);
        x.RoundTo(lead + info.fracPlaceholders);
        if (!x.isZero()) {
            // Percent signs and scaling commas change the exponent here, since the mantissa's
            // point is fixed at lead.
            exp = x.point + info.scale10 - lead;
            x.point = lead;
        }
    } else {
        x = Scaled(num, info.scale10, info.fracPlaceholders);
        x.RoundToDecimals(info.fracPlaceholders);
    }
    // With a dedicated negative section the sign is the pattern's business.
    const bool minus = negative && pick == 0 && !x.isZero();
    out = Render(sec, info, x, exp, minus);
    return true;
}

// ---------------------------------------------------------------- standard specifiers

bool ParsePrecision(std::string_view digits, int& precision) {
    if (digits.empty()) {
        // -1 marks a missing precision, so each specifier can apply its own default and still tell
        // it from an explicit 0.
        precision = -1;
        return true;
    }
    if (digits.size() > 2) return false;  // more decimals than any text needs
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    precision = std::stoi(std::string(digits));
    return precision <= kMaxPrecision;
}

// Accepts one ASCII letter followed by nothing but digits. "F2" and "E0" are therefore specifiers,
// while "0.00" and "E+0" are custom patterns; an unknown letter passes here and is refused by
// FormatStandard.
bool IsStandard(std::string_view spec) {
    if (spec.empty()) return false;
    const char c = spec[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    for (char d : spec.substr(1))
        if (d < '0' || d > '9') return false;
    return true;
}

std::string HexText(uint64_t bits, int precision, bool upper) {
    static const char* lo = "0123456789abcdef";
    static const char* hi = "0123456789ABCDEF";
    std::string s;
    // The body runs at least once, so zero gives "0" instead of an empty string.
    do {
        s.insert(s.begin(), (upper ? hi : lo)[bits & 15]);
        bits >>= 4;
    } while (bits);
    if (static_cast<int>(s.size()) < precision) s.insert(0, precision - s.size(), '0');
    return s;
}

bool FormatStandard(const FormatArg& a, std::string_view spec, std::string& out) {
    const char letter = spec[0];
    const char upperLetter = static_cast<char>(letter >= 'a' ? letter - 32 : letter);
    int precision;
    if (!ParsePrecision(spec.substr(1), precision)) return false;
    const bool whole = a.kind() == FormatArg::Kind::Int || a.kind() == FormatArg::Kind::UInt;
    const bool single = a.kind() == FormatArg::Kind::Float;
    const Decimal wholeValue =
        a.kind() == FormatArg::Kind::UInt ? FromInteger(false, a.uintValue()) : FromInt64(a.intValue());
    const double real = a.realValue();
    if (!whole && !std::isfinite(real)) {
        // D and X refuse reals altogether, so NaN and infinities are refused too instead of being
        // written as words.
        if (upperLetter == 'D' || upperLetter == 'X') return false;
        out = NonFinite(real);
        return true;
    }
    switch (upperLetter) {
        case 'D': {
            if (!whole) return false;
            // The padding leaves out the sign, so -42 with D5 becomes "-00042".
            std::string ip = IntegerDigits(wholeValue, std::max(1, precision));
            out = (wholeValue.negative && !wholeValue.isZero() ? "-" : "") + ip;
            return true;
        }
        case 'X': {
            if (!whole) return false;
            // With X, -1 becomes "FFFFFFFF", while -2147483649 lies below the 32-bit range and
            // keeps all its bits as "FFFFFFFF7FFFFFFF".
            const uint64_t bits =
                a.kind() == FormatArg::Kind::UInt ? a.uintValue() : static_cast<uint64_t>(a.intValue());
            // A negative int shows its 32-bit pattern, like any 32-bit integer type would.
            const uint64_t shown =
                a.intValue() < 0 && a.intValue() >= INT32_MIN && a.kind() == FormatArg::Kind::Int
                    ? bits & 0xFFFFFFFFu
                    : bits;
            out = HexText(shown, precision, letter == 'X');
            return true;
        }
        case 'F':
        case 'N': {
            const int decimals = precision < 0 ? 2 : precision;
            out = FixedText(whole ? wholeValue : FromRealFixed(real, decimals), decimals, upperLetter == 'N');
            return true;
        }
        case 'P': {
            const int decimals = precision < 0 ? 2 : precision;
            // Multiplying by 100 brings two more decimals in front of the point, so they are read
            // as well: 0.1234 with P1 gives "12.3 %".
            Decimal x = whole ? wholeValue : FromRealFixed(real, decimals + 2);
            if (!x.isZero()) x.point += 2;
            out = FixedText(x, decimals, true) + " %";
            return true;
        }
        case 'E': {
            const int decimals = precision < 0 ? 6 : precision;
            out = ScientificText(whole ? wholeValue : FromRealSignificant(real, decimals + 1), decimals,
                                 letter == 'e' ? 'e' : 'E');
            return true;
        }
        case 'G': {
            // A whole number without a precision prints all its digits and no exponent. With one
            // it follows the general rule, so 12345 with G3 becomes "1.23E+04".
            if (whole && precision <= 0) {
                out = (wholeValue.negative && !wholeValue.isZero() ? "-" : "") + IntegerDigits(wholeValue, 1);
                return true;
            }
            // 7 and 15 digits are what a float and a double reliably hold, so 0.1f prints as "0.1"
            // without its binary tail. G0 counts as no precision.
            const int p = precision <= 0 ? (single ? 7 : 15) : precision;
            out = GeneralText(whole ? wholeValue : FromRealSignificant(real, p), p);
            if (letter == 'g')
                for (char& c : out)
                    if (c == 'E') c = 'e';
            return true;
        }
        case 'R': {
            if (whole) return FormatStandard(a, "G", out);
            out = RoundTripText(real, single);
            return true;
        }
        default:
            return false;
    }
}

size_t Utf8Width(std::string_view s) {
    size_t n = 0;
    // Skips UTF-8 continuation bytes (10xxxxxx), so it counts code points: a two-byte letter
    // counts once in the padding.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

bool TryFormatValue(const FormatArg& a, std::string_view spec, std::string& out) {
    // Text and bools return before spec is looked at, so a specifier on them is ignored and does
    // not fail.
    switch (a.kind()) {
        case FormatArg::Kind::Text:
            out.assign(a.text());
            return true;
        case FormatArg::Kind::Bool:
            out = a.intValue() ? "True" : "False";
            return true;
        default:
            break;
    }
    if (spec.empty()) {
        // The cast picks the float overload with its 7 digits; the double overload would print 15
        // and show the conversion.
        if (a.kind() == FormatArg::Kind::Float)
            out = FormatGeneral(static_cast<float>(a.realValue()));
        else if (a.kind() == FormatArg::Kind::Double)
            out = FormatGeneral(a.realValue());
        else
            return FormatStandard(a, "G", out);
        return true;
    }
    if (IsStandard(spec)) return FormatStandard(a, spec, out);
    Number n;
    if (a.kind() == FormatArg::Kind::Int || a.kind() == FormatArg::Kind::UInt) {
        n.isInteger = true;
        n.value =
            a.kind() == FormatArg::Kind::UInt ? FromInteger(false, a.uintValue()) : FromInt64(a.intValue());
    } else {
        n.real = a.realValue();
        // NaN and infinities have no digits to place, so they replace the whole pattern, its
        // literal text included.
        if (!std::isfinite(n.real)) {
            out = NonFinite(n.real);
            return true;
        }
    }
    return FormatCustom(n, spec, out);
}

bool TryFormat(std::string_view fmt, std::span<const FormatArg> args, std::string& out) {
    // Built apart from out, so a template that fails halfway leaves the caller's string as it was.
    std::string result;
    result.reserve(fmt.size() + 16);
    size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i];
        if (c == '}') {
            if (i + 1 < fmt.size() && fmt[i + 1] == '}') {
                result.push_back('}');
                i += 2;
                continue;
            }
            return false;  // a lone closing brace
        }
        if (c != '{') {
            result.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
            result.push_back('{');
            i += 2;
            continue;
        }
        // The first closing brace ends the placeholder, so a specifier cannot contain one, not
        // even doubled.
        const size_t close = fmt.find('}', i + 1);
        if (close == std::string_view::npos) return false;
        const std::string_view body = fmt.substr(i + 1, close - i - 1);
        // Only the first colon separates; later ones belong to the specifier. "{0:0:00}" with 130
        // uses the pattern "0:00" and gives "1:30".
        const size_t colon = body.find(':');
        std::string_view head = body.substr(0, colon);
        const std::string_view spec =
            colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
        if (spec.find('{') != std::string_view::npos) return false;
        int width = 0;
        const size_t comma = head.find(',');
        if (comma != std::string_view::npos) {
            std::string_view w = head.substr(comma + 1);
            while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
            while (!w.empty() && w.back() == ' ') w.remove_suffix(1);
            // The limit keeps a template from asking for huge padding, and keeps std::abs below
            // within range.
            if (!ParseInt(w, width) || width > 1000 || width < -1000) return false;
            head = head.substr(0, comma);
        }
        while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
        int index = -1;
        // ParseInt would also take a sign or leading spaces, so the first character must be a
        // digit: "{+1}" and "{ 1}" are refused.
        if (head.empty() || head.front() < '0' || head.front() > '9' || !ParseInt(head, index) || index < 0)
            return false;
        if (static_cast<size_t>(index) >= args.size()) return false;
        std::string piece;
        if (!TryFormatValue(args[index], spec, piece)) return false;
        const size_t len = Utf8Width(piece);
        const size_t pad = static_cast<size_t>(std::abs(width));
        // A positive width pads on the left and a negative one on the right: "{0,5}" with 42 puts
        // three spaces before it. Longer text is not cut.
        if (len < pad && width > 0) result.append(pad - len, ' ');
        result += piece;
        if (len < pad && width < 0) result.append(pad - len, ' ');
        i = close + 1;
    }
    out = std::move(result);
    return true;
}

std::string FormatList(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    // A malformed template or a missing argument yields the template itself, so the caller gets
    // text but no sign of failure.
    if (!TryFormat(fmt, args, out)) return std::string(fmt);
    return out;
}

std::string FormatGeneral(float v) {
    if (!std::isfinite(v)) return NonFinite(v);
    return GeneralText(FromRealSignificant(v, 7), 7);
}

std::string FormatGeneral(double v) {
    if (!std::isfinite(v)) return NonFinite(v);
    return GeneralText(FromRealSignificant(v, 15), 15);
}

std::string FormatFixed(double v, int decimals) {
    if (!std::isfinite(v)) return NonFinite(v);
    // Negative counts become 0, and the upper limit keeps the digit request within FromRealFixed's
    // buffer.
    decimals = std::clamp(decimals, 0, kMaxPrecision);
    return FixedText(FromRealFixed(v, decimals), decimals, false);
}

std::string ToString(int v) {
    return std::to_string(v);
}
std::string ToString(long v) {
    return std::to_string(v);
}
std::string ToString(long long v) {
    return std::to_string(v);
}
std::string ToString(float v) {
    return FormatGeneral(v);
}
std::string ToString(double v) {
    return FormatGeneral(v);
}

namespace {

std::string_view TrimSpaces(std::string_view s) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Reads a whole decimal integer with optional surrounding whitespace and writes out only on
// success, so callers may keep a default there.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    std::string_view s = TrimSpaces(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // With the plus removed, from_chars would accept the minus in "+-5", so a second sign is
        // refused first.
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) return false;
    }
    if (s.empty()) return false;
    T v{};
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    // Stopping early means stray characters, as in "12abc"; a value too large for T is reported
    // through ec.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

// Plain decimal notation only: from_chars alone would also take "inf", "nan(...)" and hex forms.
bool LooksDecimal(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    // One digit on either side of the point is enough, so ".5" and "5." pass while "." does not.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t ed = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++ed;
        if (ed == 0) return false;
    }
    return i == s.size();
}

template <class T>
bool ParseReal(std::string_view text, T& out) {
    std::string_view s = TrimSpaces(text);
    bool plus = false;
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        plus = true;
    }
    // Special values are matched by exact spelling before the decimal check. "+Infinity" is
    // accepted, but "+NaN" and "+-Infinity" are not.
    if (s == "NaN" && !plus) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (s == "Infinity" || s == "-Infinity") {
        if (plus && s.front() == '-') return false;
        out = s.front() == '-' ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    if (!LooksDecimal(s)) return false;
    if (plus && s.front() == '-') return false;
    T v{};
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ptr != s.data() + s.size()) return false;
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow is refused; underflow reads as zero. Tell them apart through a wider parse.
        long double wide = 0;
        const auto r2 = std::from_chars(s.data(), s.data() + s.size(), wide, std::chars_format::general);
        // As a float, "1e-50" is out of range but tiny in the wider type, so it becomes 0; "1e50"
        // is at least 1 there and is refused.
        if (r2.ec != std::errc() || std::fabs(wide) >= 1) return false;
        out = static_cast<T>(wide);
        return true;
    }
    if (res.ec != std::errc()) return false;
    out = v;
    return true;
}

}  // namespace

bool ParseInt(std::string_view text, int& out) {
    return ParseWhole(text, out);
}
bool ParseInt64(std::string_view text, int64_t& out) {
    return ParseWhole(text, out);
}
bool ParseFloat(std::string_view text, float& out) {
    return ParseReal(text, out);
}
bool ParseDouble(std::string_view text, double& out) {
    return ParseReal(text, out);
}

}  // namespace Qent
