#pragma once
// UTF-8 helpers. Strict decoding: overlong forms, surrogates, code points above U+10FFFF and
// truncated sequences are errors, and no function reads past the end of its input.
// Functions that cannot fail treat each byte of a broken sequence as one character of its own.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Qent {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Reads the character at `pos`. On success `cp` is set and `pos` moves past it; on a broken
// sequence it returns false and `pos` moves by one byte.
bool NextUtf8(std::string_view s, size_t& pos, char32_t& cp);

bool IsValidUtf8(std::string_view s);
std::optional<std::u32string> DecodeUtf8(std::string_view s);
// Surrogates and values above U+10FFFF come out as U+FFFD.
std::string EncodeUtf8(char32_t cp);
std::string EncodeUtf8(std::u32string_view cps);
void AppendUtf8(std::string& out, char32_t cp);

// Number of characters.
size_t Utf8Length(std::string_view s);
// `count` characters from character `start` (both clamped to the text).
std::string Utf8Substr(std::string_view s, size_t start, size_t count = std::string_view::npos);
// Byte offset of character `index`, or s.size() when the text is shorter.
size_t Utf8Offset(std::string_view s, size_t index);

// Culture-independent simple case mapping (one character to one character): Latin, Latin-1,
// Latin Extended-A, Latin Extended Additional, Greek and Cyrillic.
char32_t ToUpperInvariant(char32_t cp);
char32_t ToLowerInvariant(char32_t cp);
std::string ToUpperInvariant(std::string_view s);
std::string ToLowerInvariant(std::string_view s);

}  // namespace Qent
