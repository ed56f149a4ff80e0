#pragma once
// Translates the UI text on its object and applies the language's font settings to it.
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/render/Font.h"
#include "shell/I18NTextBase.h"

namespace Qent {
class Text;
}

namespace QentGame {

class I18NText : public I18NTextBase {
public:
    int _textLetterStyle = 0;  // 0 as is, 1 upper case, 2 lower case

    void ApplyFonts(const I18NFonts* fonts) override;

protected:
    bool BindText() override;
    std::string* TextField() override;
    int LetterStyle() const override { return _textLetterStyle; }

private:
    Qent::Ref<Qent::Text> text_;
    std::shared_ptr<Qent::Font> font_;
    float lineSpacing_ = 1.0f;
    int fontSize_ = 0;
    Qent::TextAnchor anchor_ = Qent::TextAnchor::UpperLeft;
};

// The anchor that lines a text up as the alignment asks: a left or right column anchor moves to the
// left (or right) anchor of its row; centre alignment and centre-column anchors stay.
Qent::TextAnchor AlignedAnchor(Qent::TextAnchor anchor, I18NAlignment alignment);

}  // namespace QentGame
