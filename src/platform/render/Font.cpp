/*
 * Measures text by adding up the advance of each decoded character. MeasureLine decodes the UTF-8
 * and calls CharacterAdvance, which asks the installed metrics provider or, without one, falls
 * back to the estimate by character class. The provider is shared by all fonts, so widths measured
 * before it is installed can differ from later ones.
 */
#include "platform/render/Font.h"

#include <vector>

#include "platform/core/Utf8.h"

namespace Qent {

namespace {

Font::MetricsProvider& Provider() {
    // Built on first use, so a provider can be installed even while other statics are still being
    // initialised.
    static Font::MetricsProvider provider;
    return provider;
}

// Blocks of mostly East Asian characters, such as Hangul syllables from 0xAC00 and full-width
// forms from 0xFF00, which are estimated at a full em.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

Font::Font(std::string name_, std::string familyPath_)
    : name(std::move(name_)), familyPath(std::move(familyPath_)) {}

std::shared_ptr<Font> Font::Create(std::string name, std::string familyPath) {
    return std::make_shared<Font>(std::move(name), std::move(familyPath));
}

const std::shared_ptr<Font>& Font::Default() {
    // The pointer is constant but the font is not: a change to it reaches everyone who uses the
    // default.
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
    } else if ((c >= 0x0400 && c <= 0x042F) || (c >= 0x0386 && c <= 0x03AB)) {
        em = 0.78f;  // Cyrillic and Greek capitals run wider than Latin ones
    } else if (c >= 0x0430 && c <= 0x04FF) {
        em = 0.63f;
    } else {
        em = 0.55f;
    }
    // Italic alone adds nothing; a bold 'A' at size 100 gives 0.68 * 1.06 * 100 = 72.08.
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) em *= 1.06f;
    return em * static_cast<float>(fontSize);
}

float Font::CharacterAdvance(char32_t c, int fontSize, FontStyle style) const {
    // An empty function tests false, so installing an empty provider brings the estimate back.
    if (const auto& p = Provider()) return p(*this, c, fontSize, style);
    return EstimatedAdvance(c, fontSize, style);
}

float Font::MeasureLine(std::string_view utf8, int fontSize, FontStyle style) const {
    float width = 0;
    // No step in the loop header: NextUtf8 moves i, and has to do so for a broken byte too, or the
    // loop would not end.
    for (size_t i = 0; i < utf8.size();) {
        char32_t c;
        if (!NextUtf8(utf8, i, c)) c = kReplacementChar;  // a broken byte still takes room
        width += CharacterAdvance(c, fontSize, style);
    }
    return width;
}

}  // namespace Qent
