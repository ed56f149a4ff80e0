/*
 * Turns UTF-8 bytes into code points and back, counts and cuts text by character, and maps case
 * one code point at a time. Reading goes through NextUtf8, which moves at least one byte while
 * input is left, so the loops built on it end even on broken text. IsValidUtf8 and DecodeUtf8 give
 * up at the first broken byte, while counting, slicing and case mapping carry on past it. Writing
 * goes through AppendUtf8.
 */
#include "platform/core/Utf8.h"

namespace Qent {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

bool InRange(char32_t cp, char32_t lo, char32_t hi) {
    return cp >= lo && cp <= hi;
}
bool Even(char32_t cp) {
    return (cp & 1) == 0;
}

}  // namespace

// The lead byte gives the length and the top bits, and each later byte adds six more: C3 A9 starts
// as 0x03 and becomes 0x03 << 6 | 0x29 = 0xE9. cp is written only on success. At the end of the
// text pos stays put, so callers loop on pos < size.
bool NextUtf8(std::string_view s, size_t& pos, char32_t& cp) {
    const size_t n = s.size();
    if (pos >= n) return false;
    const unsigned char b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        cp = b0;
        ++pos;
        return true;
    }
    int len;
    char32_t value;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, value = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, value = b0 & 0x0F;
        // Narrowing the second byte rejects bad values before they are built: E0 80 would lead to
        // a value below 0x800, ED A0 to 0xD800.
        if (b0 == 0xE0)
            lo = 0xA0;  // overlong
        else if (b0 == 0xED)
            hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, value = b0 & 0x07;
        if (b0 == 0xF0)
            lo = 0x90;  // overlong
        else if (b0 == 0xF4)
            hi = 0x8F;  // above U+10FFFF
    } else {
        // 0x80 to 0xBF are continuation bytes without a lead, 0xC0 and 0xC1 could only start
        // overlong forms, and 0xF5 upwards would pass U+10FFFF.
        ++pos;
        return false;
    }
    if (n - pos < static_cast<size_t>(len)) {
        ++pos;
        return false;
    }
    const unsigned char b1 = static_cast<unsigned char>(s[pos + 1]);
    if (b1 < lo || b1 > hi) {
        ++pos;
        return false;
    }
    value = (value << 6) | (b1 & 0x3F);
    for (int i = 2; i < len; ++i) {
        const unsigned char b = static_cast<unsigned char>(s[pos + i]);
        if (!IsContinuation(b)) {
            // Skips one byte, not the bytes read so far, so a good character right after the break
            // is kept: E2 82 41 fails twice, then yields 'A'.
            ++pos;
            return false;
        }
        value = (value << 6) | (b & 0x3F);
    }
    cp = value;
    pos += len;
    return true;
}

bool IsValidUtf8(std::string_view s) {
    size_t pos = 0;
    char32_t cp;
    while (pos < s.size())
        if (!NextUtf8(s, pos, cp)) return false;
    return true;
}

std::optional<std::u32string> DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t pos = 0;
    char32_t cp;
    while (pos < s.size()) {
        if (!NextUtf8(s, pos, cp)) return std::nullopt;
        out.push_back(cp);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Must come before the length is chosen, so that the replacement takes the three-byte branch.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        // U+1F600 comes out as F0 9F 98 80.
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(char32_t cp) {
    std::string out;
    AppendUtf8(out, cp);
    return out;
}

std::string EncodeUtf8(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t cp : cps) AppendUtf8(out, cp);
    return out;
}

size_t Utf8Length(std::string_view s) {
    size_t pos = 0, count = 0;
    char32_t cp;
    while (pos < s.size()) {
        // The result can be ignored because pos moves either way; a lone E2 82 counts as two.
        NextUtf8(s, pos, cp);
        ++count;
    }
    return count;
}

size_t Utf8Offset(std::string_view s, size_t index) {
    size_t pos = 0;
    char32_t cp;
    for (size_t i = 0; i < index && pos < s.size(); ++i) NextUtf8(s, pos, cp);
    return pos;
}

std::string Utf8Substr(std::string_view s, size_t start, size_t count) {
    // Both steps work in bytes found by walking characters. For "añb" with start 1 and count 1,
    // from is 1, the rest is "ñb", and its character 1 starts at byte 2, which leaves "ñ".
    const size_t from = Utf8Offset(s, start);
    const std::string_view rest = s.substr(from);
    return std::string(
        rest.substr(0, count == std::string_view::npos ? rest.size() : Utf8Offset(rest, count)));
}

// Code points outside the handled ranges come back unchanged. Where capitals and small letters
// alternate, parity tells them apart, and the parity differs by block: 0x100 (even) goes to 0x101,
// but 0x139 (odd) goes to 0x13A.
char32_t ToLowerInvariant(char32_t cp) {
    if (cp < 0x80) return InRange(cp, 'A', 'Z') ? cp + 32 : cp;
    if (InRange(cp, 0xC0, 0xDE) && cp != 0xD7) return cp + 32;
    if (InRange(cp, 0x100, 0x17F)) {
        if (cp == 0x130) return 'i';
        if (cp == 0x178) return 0xFF;
        if ((InRange(cp, 0x100, 0x12F) || InRange(cp, 0x132, 0x137) || InRange(cp, 0x14A, 0x177)) && Even(cp))
            return cp + 1;
        if ((InRange(cp, 0x139, 0x148) || InRange(cp, 0x179, 0x17E)) && !Even(cp)) return cp + 1;
        return cp;
    }
    if (InRange(cp, 0x370, 0x3FF)) {
        if (cp == 0x386) return 0x3AC;
        if (InRange(cp, 0x388, 0x38A)) return cp + 37;
        if (cp == 0x38C) return 0x3CC;
        if (InRange(cp, 0x38E, 0x38F)) return cp + 63;
        if (InRange(cp, 0x391, 0x3AB) && cp != 0x3A2) return cp + 32;
        return cp;
    }
    if (InRange(cp, 0x400, 0x52F)) {
        if (InRange(cp, 0x400, 0x40F)) return cp + 80;
        if (InRange(cp, 0x410, 0x42F)) return cp + 32;
        if (cp == 0x4C0) return 0x4CF;
        if ((InRange(cp, 0x460, 0x481) || InRange(cp, 0x48A, 0x4BF) || InRange(cp, 0x4D0, 0x52F)) && Even(cp))
            return cp + 1;
        if (InRange(cp, 0x4C1, 0x4CE) && !Even(cp)) return cp + 1;
        return cp;
    }
    if (cp == 0x1E9E) return 0xDF;
    if ((InRange(cp, 0x1E00, 0x1E95) || InRange(cp, 0x1EA0, 0x1EFF)) && Even(cp)) return cp + 1;
    return cp;
}

// Not a full inverse of ToLowerInvariant: 0xB5 goes up to 0x39C, which comes down as 0x3BC, and
// 0x131 goes up to 'I', which comes down as 'i'. 0xDF stays as it is, although 0x1E9E lowers to
// it.
char32_t ToUpperInvariant(char32_t cp) {
    if (cp < 0x80) return InRange(cp, 'a', 'z') ? cp - 32 : cp;
    if (InRange(cp, 0xE0, 0xFE) && cp != 0xF7) return cp - 32;
    if (cp == 0xFF) return 0x178;
    if (cp == 0xB5) return 0x39C;
    if (InRange(cp, 0x100, 0x17F)) {
        if (cp == 0x131) return 'I';
        if (cp == 0x17F) return 'S';
        if ((InRange(cp, 0x101, 0x12F) || InRange(cp, 0x133, 0x137) || InRange(cp, 0x14B, 0x177)) &&
            !Even(cp))
            return cp - 1;
        if ((InRange(cp, 0x13A, 0x148) || InRange(cp, 0x17A, 0x17E)) && Even(cp)) return cp - 1;
        return cp;
    }
    if (InRange(cp, 0x370, 0x3FF)) {
        if (cp == 0x3AC) return 0x386;
        if (InRange(cp, 0x3AD, 0x3AF)) return cp - 37;
        // Has to precede the range below, which would turn 0x3C2 into 0x3A2 instead of the capital
        // sigma.
        if (cp == 0x3C2) return 0x3A3;  // final sigma
        if (InRange(cp, 0x3B1, 0x3CB)) return cp - 32;
        if (cp == 0x3CC) return 0x38C;
        if (InRange(cp, 0x3CD, 0x3CE)) return cp - 63;
        return cp;
    }
    if (InRange(cp, 0x400, 0x52F)) {
        if (InRange(cp, 0x430, 0x44F)) return cp - 32;
        if (InRange(cp, 0x450, 0x45F)) return cp - 80;
        if (cp == 0x4CF) return 0x4C0;
        if ((InRange(cp, 0x461, 0x481) || InRange(cp, 0x48B, 0x4BF) || InRange(cp, 0x4D1, 0x52F)) &&
            !Even(cp))
            return cp - 1;
        if (InRange(cp, 0x4C2, 0x4CE) && Even(cp)) return cp - 1;
        return cp;
    }
    if ((InRange(cp, 0x1E01, 0x1E95) || InRange(cp, 0x1EA1, 0x1EFF)) && !Even(cp)) return cp - 1;
    return cp;
}

namespace {

template <class Map>
std::string MapText(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) {
        // NextUtf8 has already moved pos when it fails, so the start is kept to copy the broken
        // byte.
        const size_t at = pos;
        char32_t cp;
        if (NextUtf8(s, pos, cp))
            AppendUtf8(out, map(cp));
        else
            out.push_back(s[at]);  // broken bytes pass through untouched
    }
    return out;
}

}  // namespace

std::string ToUpperInvariant(std::string_view s) {
    // The lambda picks the char32_t overload; the bare overloaded name could not be deduced as
    // Map.
    return MapText(s, [](char32_t c) { return ToUpperInvariant(c); });
}

std::string ToLowerInvariant(std::string_view s) {
    return MapText(s, [](char32_t c) { return ToLowerInvariant(c); });
}

}  // namespace Qent
