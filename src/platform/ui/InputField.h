#pragma once
// A one-line text entry. A click focuses it and puts the caret where it landed (a drag selects); typed
// characters go in at the caret, in place of a selection, until Return or a click elsewhere ends the edit,
// which fires onEndEdit with the text. The arrow keys, Home and End move the caret (with shift they select),
// Delete and backspace remove, and the content type and the character limit hold as each character is typed.
// While focused the field shows a blinking caret and the selection behind the text.
#include <string>
#include <string_view>

#include <vector>

#include "platform/engine/Event.h"
#include "platform/ui/EventSystem.h"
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
    void ProcessEditKeys(const std::vector<EditKey>& keys, bool extend);

    // Caret and selection, in characters (code points) from the start; the selection runs between the
    // anchor and the caret.
    int caretPosition() const { return caret_; }
    int selectionAnchor() const { return anchor_; }
    void SetCaret(int position, bool extend = false);

    // The caret and selection as drawn: filled in while the field is focused.
    static constexpr float kCaretWidth = 3.0f;
    static constexpr float kBlinkSeconds = 0.5f;

    void OnPointerDown(Vector2 screen) override;
    void OnDrag(Vector2 screen) override;
    void OnPointerClick() override;
    void OnDeselect() override;
    void LateUpdate() override;

private:
    bool Accepts(char32_t c, int at) const;
    void Refresh();
    // Removes the selected characters; true when there were any.
    bool EraseSelection();
    // The character index nearest to a screen point, and the x offset (text space) of an index.
    int IndexAt(Vector2 screen) const;
    float OffsetOf(int index) const;
    void ShowMarks();
    std::string text_;
    bool focused_ = false;
    int caret_ = 0;
    int anchor_ = 0;
    float focusedAt_ = 0;
    Ref<GameObject> caretMark_;
    Ref<GameObject> selectionMark_;
};

}  // namespace Qent
