/*
 * Turns wire text into numbers and fields, and numbers back into text. Both number parsers check
 * the spelling as well as the value, so a text is taken whole or the caller gets an empty
 * optional. Character counting and formatting are handed to the platform helpers, and so is UTF-8
 * validation once a quick ASCII test has failed. No state is kept between calls.
 */
#include "net/protocol/WireText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Format.h"
#include "platform/core/Utf8.h"

namespace QentGame {

bool WireText::IsValidUtf8(std::string_view bytes) {
    // Almost every datagram is plain ASCII; only texts with other bytes need the full decoder. The ASCII test
    // gathers the high bits eight bytes at a time.
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        // Copied with memcpy because a view may start at any address, aligned or not.
        std::memcpy(&word, bytes.data() + i, sizeof word);
        high |= word;
    }
    // Up to seven bytes remain; each lands in the lowest byte of high, whose top bit the mask
    // below also tests.
    for (; i < bytes.size(); ++i) high |= static_cast<unsigned char>(bytes[i]);
    return (high & 0x8080808080808080ull) == 0 || Qent::IsValidUtf8(bytes);
}

size_t WireText::CharCount(std::string_view text) {
    return Qent::Utf8Length(text);
}

size_t WireText::PrefixBytes(std::string_view text, size_t chars) {
    return Qent::Utf8Offset(text, chars);
}

std::optional<int64_t> WireText::ParseWhole(std::string_view text, int64_t min, int64_t max) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    // Refuses "" and a lone "-", and anything longer than the 19 digits of the largest int64_t.
    if (digits.empty() || digits.size() > 19) return std::nullopt;
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    if (negative && digits == "0") return std::nullopt;
    // Accumulate as a negative number so that the most negative value fits too.
    int64_t value = 0;
    constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
    for (const char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        const int digit = ch - '0';
        // Tests for overflow before multiplying. The division rounds toward zero: at
        // -922337203685477580 a next digit of 8 still passes and gives exactly the lowest value,
        // while a 9 moves the bound to -922337203685477579 and is refused.
        if (value < (kLowest + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The lowest value has no positive counterpart, so negating it would overflow.
        if (value == kLowest) return std::nullopt;
        value = -value;
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<float> WireText::ParseReal(std::string_view text) {
    // from_chars alone accepts "inf", "nan" and hex forms; only plain decimal forms are ours.
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    size_t intDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++intDigits;
    size_t fracDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++fracDigits;
    }
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != text.size() || text.size() > 64) return std::nullopt;
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An out-of-range text such as "1e99" leaves value at 0, so only the error code tells it from
    // a real zero.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string WireText::FormatF5(float value) {
    return Qent::FormatFixed(static_cast<double>(value), 5);
}

std::string WireText::FormatGeneral(float value) {
    return Qent::FormatGeneral(value);
}

std::vector<std::string_view> WireText::Split(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The last field may be empty: "a&" split at '&' gives "a" and "". The fields are
            // views into text, which must outlive them.
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

}  // namespace QentGame
