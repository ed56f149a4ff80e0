#pragma once
// Translates the UI text on its object: the text it starts with is the key ("^..."). It refreshes on
// every language change and takes the language's font settings when the localisation uses them.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Font.h"
#include "shell/I18NFonts.h"
#include "shell/I18NKeyState.h"

namespace Qent {
class Text;
}

namespace QentGame {

class I18NText : public Qent::Component {
public:
    // Scene settings.
    bool _dontOverwrite = false;       // keep the text's own font settings
    std::vector<std::string> _params;  // fill "{0}", "{1}", ...
    int _textLetterStyle = 0;          // 0 as is, 1 upper case, 2 lower case

    const std::string& key() const { return state_.key; }
    bool isKey() const { return state_.isKey; }
    bool initialised() const { return initialised_; }

    void Refresh();
    void ApplyFonts(const I18NFonts* fonts);

    void OnEnable() override;
    void OnDestroy() override;

private:
    void Init();

    Qent::Ref<Qent::Text> text_;
    I18NKeyState state_;
    std::shared_ptr<Qent::Font> font_;
    float lineSpacing_ = 1.0f;
    int fontSize_ = 0;
    Qent::TextAnchor anchor_ = Qent::TextAnchor::UpperLeft;
    bool initialised_ = false;
    I18NListenerIds listeners_;
};

// The anchor that lines a text up as the alignment asks: a left or right column anchor moves to the
// left (or right) anchor of its row; centre alignment and centre-column anchors stay.
Qent::TextAnchor AlignedAnchor(Qent::TextAnchor anchor, I18NAlignment alignment);

}  // namespace QentGame
