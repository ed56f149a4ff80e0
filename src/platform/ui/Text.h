#pragma once
// A UI text. The string keeps its rich-text tags; Lines() gives the styled runs to draw and Layout()
// places them inside the rectangle with the 3x3 alignment (headless widths come from the font's estimate).
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace Qent {

enum class HorizontalWrapMode { Wrap, Overflow };

// One run placed in canvas units, relative to the rectangle's bottom-left corner (baseline origin).
struct PlacedRun {
    TextRun run;
    Vector2 position;
    float width = 0.0f;
};

class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

    Text() { raycastTarget = false; }

    const Font& fontOrDefault() const;
    // Styled runs line by line, in DrawColor() unless a tag says otherwise.
    std::vector<TextLine> Lines() const;
    // Runs wrapped to the rectangle's width (when wrapping) and aligned in it.
    std::vector<PlacedRun> Layout() const;
    // What a reader sees: the text without its tags.
    std::string PlainText() const;
};

}  // namespace Qent
