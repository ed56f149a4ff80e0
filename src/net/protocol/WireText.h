#pragma once
// Small text rules of the wire format: UTF-8 checks, strict decimal numbers and the two real-number forms.
// Everything here works on raw bytes and never throws, because every input comes off the network.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QentGame {

class WireText {
public:
    // Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
    static bool IsValidUtf8(std::string_view bytes);
    // Code points in valid UTF-8 (continuation bytes are not counted).
    static size_t CharCount(std::string_view text);
    // Byte length of the first `chars` characters (the whole text when it is shorter); never splits a
    // character.
    static size_t PrefixBytes(std::string_view text, size_t chars);

    // A whole number in plain decimal: optional "-", ASCII digits, no leading zeros ("0" itself is fine),
    // within [min, max]. Anything else, including overflow, yields nothing.
    static std::optional<int64_t> ParseWhole(std::string_view text, int64_t min, int64_t max);
    // A finite 32-bit real with "." as decimal point (digits, optional fraction, optional exponent).
    static std::optional<float> ParseReal(std::string_view text);

    // Fixed point with exactly five decimals ("3.50000"), whatever the locale.
    static std::string FormatF5(float value);
    // The shortest general form with up to seven significant digits ("0.05", "1E-05", "100").
    static std::string FormatGeneral(float value);

    // Splits at every `separator`; an empty text gives one empty field.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
};

}  // namespace QentGame
