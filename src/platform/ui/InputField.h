#pragma once
// A one-line text entry. A click focuses it; typed characters go in until Return or a click elsewhere
// ends the edit, which fires onEndEdit with the text.
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Qent {

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class InputField : public Selectable {
public:
    // Shows the text (rich-text tags typed by the player are shown as typed).
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // code points; 0 = none
    InputContentType contentType = InputContentType::Standard;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void Start() override;

    const std::string& text() const { return text_; }
    // Set by code: cut to the limit, no end-of-edit.
    void SetText(std::string value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Typed UTF-8 from the input of this frame: '\b' deletes, '\n' or '\r' ends the edit. Invalid bytes
    // and other control characters are dropped.
    void ProcessTyped(std::string_view typed);

    void OnPointerClick() override;
    void OnDeselect() override;

private:
    bool Accepts(char32_t c) const;
    void Refresh();
    std::string text_;
    bool focused_ = false;
};

}  // namespace Qent
