#pragma once
// Translates the 3D text on its object, like I18NText does for UI texts (no letter style). A font
// change also gives the renderer the font's material.
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/render/Font.h"
#include "shell/I18NTextBase.h"

namespace Qent {
class TextMesh;
}

namespace QentGame {

class I18NTextMesh : public I18NTextBase {
public:
    void ApplyFonts(const I18NFonts* fonts) override;

protected:
    bool BindText() override;
    std::string* TextField() override;

private:
    Qent::Ref<Qent::TextMesh> text_;
    std::shared_ptr<Qent::Font> font_;
    float lineSpacing_ = 1.0f;
    int fontSize_ = 0;
    Qent::TextAlignment alignment_ = Qent::TextAlignment::Left;
};

}  // namespace QentGame
