/*
 * Places text in its rectangle: Lines parses the markup, a Wrapper per source line breaks the runs
 * into laid lines, and Layout stacks these from the top down and aligns them. Nothing is cached,
 * so each call reflects the current fields.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace Qent {
namespace {

// Tags can only add to the base style: under a bold base, text outside any <b> is bold too.
FontStyle StyleOf(const TextRun& r, FontStyle base) {
    bool bold = r.bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
    bool italic = r.italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
    if (bold && italic) return FontStyle::BoldAndItalic;
    if (bold) return FontStyle::Bold;
    return italic ? FontStyle::Italic : FontStyle::Normal;
}

struct LaidLine {
    std::vector<PlacedRun> runs;
    float width = 0.0f;
    int size = 0;  // largest font size on the line
};

// Breaks one source line into lines no wider than maxWidth, at spaces where possible.
class Wrapper {
public:
    Wrapper(const Font& font, FontStyle base, float maxWidth, std::vector<LaidLine>& out)
        : font_(font), base_(base), maxWidth_(maxWidth), out_(out) {
        Open();
    }

    void Add(const TextRun& run) {
        FontStyle style = StyleOf(run, base_);
        size_t i = 0;
        while (i < run.text.size()) {
            // A word with the space that follows it.
            size_t end = run.text.find(' ', i);
            end = end == std::string::npos ? run.text.size() : end + 1;
            std::string_view word(run.text.data() + i, end - i);
            float w = font_.MeasureLine(word, run.size, style);
            std::string_view trimmed = word;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
            float wTrim = font_.MeasureLine(trimmed, run.size, style);
            // Only the word without its trailing space has to fit: at width 30 of 50, a word
            // measuring 20 stays even if its space runs past the edge. A word too wide for any
            // line gets its own line unbroken, since an empty line never wraps. A maxWidth of 0
            // turns wrapping off.
            if (maxWidth_ > 0 && line().width > 0 && line().width + wTrim > maxWidth_) Open();
            Append(run, word, w);
            i = end;
        }
        if (run.text.empty()) line().size = std::max(line().size, run.size);
    }

private:
    LaidLine& line() { return out_.back(); }
    void Open() {
        out_.emplace_back();
        out_.back().size = 0;
    }
    void Append(const TextRun& run, std::string_view piece, float w) {
        LaidLine& l = line();
        if (!l.runs.empty() && l.runs.back().run.color == run.color && l.runs.back().run.size == run.size &&
            l.runs.back().run.bold == run.bold && l.runs.back().run.italic == run.italic) {
            l.runs.back().run.text.append(piece);
            l.runs.back().width += w;
        } else {
            TextRun r = run;
            r.text = std::string(piece);
            // x is the line's width so far, measured from the line start; Layout adds the
            // alignment offset and the baseline.
            l.runs.push_back(PlacedRun{r, Vector2(l.width, 0), w});
        }
        l.width += w;
        l.size = std::max(l.size, run.size);
    }

    const Font& font_;
    FontStyle base_;
    float maxWidth_;
    std::vector<LaidLine>& out_;
};

}  // namespace

const Font& Text::fontOrDefault() const {
    return font ? *font : *Font::Default();
}

std::vector<TextLine> Text::Lines() const {
    return RichText::Parse(text, DrawColor(), fontSize, supportRichText);
}

std::string Text::PlainText() const {
    return supportRichText ? RichText::StripTags(text) : text;
}

std::vector<PlacedRun> Text::Layout() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    const Font& f = fontOrDefault();
    float maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? r.width : 0.0f;
    std::vector<LaidLine> lines;
    for (const TextLine& src : Lines()) {
        std::vector<LaidLine> wrapped;
        Wrapper w(f, fontStyle, maxWidth, wrapped);
        for (const TextRun& run : src.runs) w.Add(run);
        for (auto& l : wrapped) {
            // A line without runs has no size of its own; the text's font size gives it its
            // height.
            if (l.size == 0) l.size = fontSize;
            lines.push_back(std::move(l));
        }
    }
    float total = 0.0f;
    for (const auto& l : lines) total += f.LineHeightPixels(l.size) * lineSpacing;
    int row = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower
    int col = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    // y counts up from the bottom edge. With height 100 and 40 of text, the top is at 100, 70 or
    // 40 for upper, middle and lower.
    float top = row == 0 ? r.height : (row == 1 ? (r.height + total) * 0.5f : total);
    std::vector<PlacedRun> out;
    float y = top;
    for (const auto& l : lines) {
        float lh = f.LineHeightPixels(l.size) * lineSpacing;
        // The largest size on the line sets the baseline, so runs of mixed sizes share it.
        float baseline = y - f.ascent * static_cast<float>(l.size);
        // In a rectangle 200 wide, a line of 120 starts at 0, 40 or 80.
        float x0 = col == 0 ? 0.0f : (col == 1 ? (r.width - l.width) * 0.5f : r.width - l.width);
        for (const PlacedRun& p : l.runs) {
            out.push_back(PlacedRun{p.run, Vector2(x0 + p.position.x, baseline), p.width});
        }
        y -= lh;
    }
    return out;
}

}  // namespace Qent
