/*
 * Splits the text into lines, measures them in font pixels and finds where each one starts in
 * local units. LocalSize gives the block that LineOrigins places by anchor, and alignment then
 * shifts each line within it. Both use the same unit and line height; changing one alone would let
 * the lines drift off the block.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>

namespace Qent {

std::vector<TextMesh*> TextMesh::allTextMeshes() { return LiveList<TextMesh>::Of().live(); }

namespace {

// Relies on the anchors being numbered row by row, three to a row: value 5 gives column 2 and row
// 1, the middle right.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

}  // namespace

std::vector<std::string> TextMesh::Lines() const {
    std::vector<std::string> lines;
    size_t start = 0;
    // An empty text still yields one empty line, and a trailing newline adds an empty last line,
    // so the block is at least one line high.
    while (true) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

Vector2 TextMesh::LocalSize() const {
    const float unit = characterSize * 0.1f;
    float width = 0;
    const auto lines = Lines();
    for (const auto& l : lines) width = std::max(width, usedFont().MeasureLine(l, usedFontSize(), fontStyle));
    const float lineHeight = usedFont().LineHeightPixels(usedFontSize()) * lineSpacing;
    return {width * unit, lineHeight * static_cast<float>(lines.size()) * unit};
}

std::vector<Vector2> TextMesh::LineOrigins() const {
    const float unit = characterSize * 0.1f;
    const Font& f = usedFont();
    const int size = usedFontSize();
    const Vector2 block = LocalSize();
    const float lineHeight = f.LineHeightPixels(size) * lineSpacing * unit;
    // The anchor point is the origin: a 4 by 2 block anchored at middle centre gets left -2 and
    // top 1.
    const float left = -block.x * 0.5f * static_cast<float>(Column(anchor));
    const float top = block.y * 0.5f * static_cast<float>(Row(anchor));
    std::vector<Vector2> origins;
    const auto lines = Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const float w = f.MeasureLine(lines[i], size, fontStyle) * unit;
        float x = left;
        if (alignment == TextAlignment::Center) x += (block.x - w) * 0.5f;
        if (alignment == TextAlignment::Right) x += block.x - w;
        const float y = top - lineHeight * static_cast<float>(i) - f.ascent * static_cast<float>(size) * unit;
        origins.push_back({x, y});
    }
    return origins;
}

}  // namespace Qent
