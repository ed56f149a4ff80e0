#pragma once
// What the two translating text components share: the text they start with is the key ("^..."),
// they refresh on every language change, and they take the language's font settings. Subclasses bind
// the text component of their kind and apply the font settings to it.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "shell/I18NFonts.h"

namespace QentGame {

class I18NTextBase : public Qent::Component {
public:
    // Scene settings.
    bool _dontOverwrite = false;       // keep the text's own font settings
    std::vector<std::string> _params;  // fill "{0}", "{1}", ...

    const std::string& key() const { return key_; }
    bool isKey() const { return isKey_; }
    bool initialised() const { return initialised_; }

    void Refresh();
    virtual void ApplyFonts(const I18NFonts* fonts) = 0;

    void OnEnable() override;
    void OnDestroy() override;

protected:
    // Finds the text component on this object and remembers its own font settings; false when
    // there is none.
    virtual bool BindText() = 0;
    // The bound component's text, or nullptr once it is gone.
    virtual std::string* TextField() = 0;
    virtual int LetterStyle() const { return 0; }

private:
    void Init();

    std::string key_;
    std::string lastShown_;  // what Refresh wrote last, to tell it from a text set by other code
    bool isKey_ = false;
    bool initialised_ = false;
    int languageListener_ = 0;
    int fontsListener_ = 0;
};

// Culture-independent letter case: 0 as is, 1 upper case, 2 lower case.
std::string ApplyLetterStyle(const std::string& text, int letterStyle);

}  // namespace QentGame
