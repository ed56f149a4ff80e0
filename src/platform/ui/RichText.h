#pragma once
// Rich-text markup of UI texts: <color=...>, <size=...>, <b>, <i>. The tags stay in the string the game
// sets; drawing asks for the parsed runs. A tag that is malformed or closes nothing is shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Qent {

struct TextRun {
    std::string text;  // UTF-8, without tags and without line breaks
    Color color;
    int size = 0;  // font size in canvas units
    bool bold = false;
    bool italic = false;
};

struct TextLine {
    std::vector<TextRun> runs;  // may be empty (an empty line still takes its height)
};

class RichText {
public:
    // Splits the text into lines of styled runs; neighbouring runs of one style are merged.
    static std::vector<TextLine> Parse(std::string_view text, Color baseColor, int baseSize,
                                       bool richText = true);
    // The text as it reads on screen: every well-formed tag removed.
    static std::string StripTags(std::string_view text);
    // "red", "#RGB", "#RRGGBB", "#RRGGBBAA" (quotes allowed); false when the value is not a colour.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace Qent
