#pragma once
// Translates the 3D text on its object, like I18NText does for UI texts (no letter style). A font
// change also gives the renderer the font's material.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Font.h"
#include "shell/I18NFonts.h"
#include "shell/I18NKeyState.h"

namespace Qent {
class TextMesh;
}

namespace QentGame {

class I18NTextMesh : public Qent::Component {
public:
    // Scene settings.
    bool _dontOverwrite = false;
    std::vector<std::string> _params;

    const std::string& key() const { return state_.key; }
    bool isKey() const { return state_.isKey; }
    bool initialised() const { return initialised_; }

    void Refresh();
    void ApplyFonts(const I18NFonts* fonts);

    void OnEnable() override;
    void OnDestroy() override;

private:
    void Init();

    Qent::Ref<Qent::TextMesh> text_;
    I18NKeyState state_;
    std::shared_ptr<Qent::Font> font_;
    float lineSpacing_ = 1.0f;
    int fontSize_ = 0;
    Qent::TextAlignment alignment_ = Qent::TextAlignment::Left;
    bool initialised_ = false;
    I18NListenerIds listeners_;
};

}  // namespace QentGame
