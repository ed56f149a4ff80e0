#include "platform/render/Font.h"

#include <vector>

namespace Qent {

namespace {

Font::MetricsProvider& Provider() {
    static Font::MetricsProvider provider;
    return provider;
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Decodes one code point; malformed input yields U+FFFD and consumes one byte so no text is ever skipped
// wholesale.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = len == 1 ? b0 : b0 & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += len;
    return c;
}

}  // namespace

Font::Font(std::string name_, std::string familyPath_)
    : name(std::move(name_)), familyPath(std::move(familyPath_)) {}

std::shared_ptr<Font> Font::Create(std::string name, std::string familyPath) {
    return std::make_shared<Font>(std::move(name), std::move(familyPath));
}

const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = Create("Default");
    return font;
}

void Font::SetMetricsProvider(MetricsProvider provider) {
    Provider() = std::move(provider);
}

float Font::EstimatedAdvance(char32_t c, int fontSize, FontStyle style) {
    float em;
    if (c == '\n' || c == '\r' || c < 0x20) {
        em = 0.0f;
    } else if (IsWide(c)) {
        em = 1.0f;
    } else if (c == ' ' || c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == '\'' ||
               c == '!' || c == '|' || c == ':' || c == ';') {
        em = 0.28f;
    } else if (c == 'm' || c == 'w' || c == 'M' || c == 'W') {
        em = 0.85f;
    } else if (c >= 'A' && c <= 'Z') {
        em = 0.68f;
    } else {
        em = 0.55f;
    }
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) em *= 1.06f;
    return em * static_cast<float>(fontSize);
}

float Font::CharacterAdvance(char32_t c, int fontSize, FontStyle style) const {
    if (const auto& p = Provider()) return p(*this, c, fontSize, style);
    return EstimatedAdvance(c, fontSize, style);
}

float Font::MeasureLine(std::string_view utf8, int fontSize, FontStyle style) const {
    float width = 0;
    for (size_t i = 0; i < utf8.size();) width += CharacterAdvance(NextCodePoint(utf8, i), fontSize, style);
    return width;
}

}  // namespace Qent
